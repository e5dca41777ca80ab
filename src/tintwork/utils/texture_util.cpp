#include "tintwork/utils/texture_util.h"

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/checksum.h"
#include "engine/storage/file_io.h"
#include "tintwork/utils/path_util.h"

namespace Tintwork::Utils {

namespace {

struct PendingSave {
    std::string path;
    engine::Image pixels;
    TextureSaveFormat format;
};

// The saves of the SaveGroup that is open on this (the main) thread, if any.
struct SaveGroupState {
    int depth = 0;
    std::vector<PendingSave> saves;
};
SaveGroupState& Group() {
    thread_local SaveGroupState state;
    return state;
}

// Runs on a writer thread: converts and writes each file in turn, stopping at the first
// failure so that a later file is never newer than an earlier one that failed.
void Submit(std::vector<PendingSave> saves) {
    if (saves.empty()) return;
    const std::string key = saves.front().path;
    auto shared = std::make_shared<std::vector<PendingSave>>(std::move(saves));
    engine::BackgroundWriter::WriteWith(key, [shared] {
        for (PendingSave& save : *shared) {
            std::optional<std::vector<uint8_t>> bytes =
                TextureUtil::Encode(save.pixels, save.format);
            if (!bytes) return false;
            // Said before the write begins: after a crash the file holds this content or the
            // one named on the line before for the same path, never anything else.
            engine::Log::Info("TextureUtil: writing " + save.path + " (CRC-32 " +
                              engine::Crc32Hex(*bytes) + ")");
            PathUtil::CreateDirectoryIfNoExistsForFileName(save.path);
            if (!engine::WriteFileAtomic(save.path, *bytes)) return false;
            TextureUtil::NoteFileWritten();
        }
        return true;
    });
}

}  // namespace

void TextureUtil::NoteFileWritten() {
    savesWritten.fetch_add(1);
}

TextureUtil::SaveGroup::SaveGroup() {
    ++Group().depth;
}
TextureUtil::SaveGroup::~SaveGroup() {
    SaveGroupState& g = Group();
    if (--g.depth == 0) Submit(std::move(g.saves)), g.saves.clear();
}

void TextureUtil::SaveRenderTexture(const std::shared_ptr<engine::RenderTexture>& target,
                                    const std::string& path, TextureSaveFormat saveFormat) {
    if (!target) return;
    // The read-back: one copy of the pixels; nothing else happens on the main thread.
    PendingSave save{path, target->GetImage(), saveFormat};
    SaveGroupState& g = Group();
    if (g.depth > 0) {
        g.saves.push_back(std::move(save));
        return;
    }
    std::vector<PendingSave> one;
    one.push_back(std::move(save));
    Submit(std::move(one));
}

std::vector<uint8_t> TextureUtil::ToRaw(const engine::Image& image) {
    std::vector<uint8_t> bytes(image.pixels.size() * 4);
    uint8_t* out = bytes.data();
    for (const engine::Color32& p : image.pixels) {
        out[0] = p.a;
        out[1] = p.r;
        out[2] = p.g;
        out[3] = p.b;
        out += 4;
    }
    return bytes;
}

std::optional<engine::Image> TextureUtil::FromRaw(const std::vector<uint8_t>& bytes, int width,
                                                  int height) {
    if (width <= 0 || height <= 0 || bytes.size() != static_cast<size_t>(width) * height * 4)
        return std::nullopt;
    engine::Image image(width, height);
    const uint8_t* in = bytes.data();
    for (engine::Color32& p : image.pixels) {
        p = {in[1], in[2], in[3], in[0]};
        in += 4;
    }
    return image;
}

std::optional<std::vector<uint8_t>> TextureUtil::Encode(const engine::Image& image,
                                                        TextureSaveFormat saveFormat) {
    switch (saveFormat) {
        case TextureSaveFormat::Png:
        case TextureSaveFormat::Jpg: {
            std::vector<uint8_t> png = engine::PngCodec::Encode(image);
            if (png.empty()) return std::nullopt;
            return png;
        }
        case TextureSaveFormat::Raw:
            return ToRaw(image);
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> TextureUtil::Encode(const engine::Texture& texture,
                                                        TextureSaveFormat saveFormat) {
    return Encode(texture.GetImage(), saveFormat);
}

glm::ivec2 TextureUtil::GetSizeFromFirstNotNullTexture(
    std::initializer_list<std::shared_ptr<engine::Texture>> textures) {
    for (const auto& t : textures)
        if (t) return GetSize(*t);
    engine::Log::Error(
        "all textures are null, do you want to use BlankPageConfig with proper size? ");
    return {1, 1};
}

void TextureUtil::DownloadUrlInToTexture(
    const std::string& url, bool isReadonly,
    const std::function<void(std::shared_ptr<engine::Texture>)>& onDone) {
    (void)isReadonly;  // there is no second copy to drop on this renderer
    std::shared_ptr<engine::Texture> texture;
    std::optional<std::vector<uint8_t>> bytes = engine::ReadFileBytes(url);
    if (!bytes) {
        engine::Log::Error("problem downloading data from " + url + ". error: file not found");
    } else if (std::optional<engine::Image> image = engine::PngCodec::Decode(*bytes, url)) {
        texture = std::make_shared<engine::Texture>(std::move(*image), url);
        texture->filterMode = engine::FilterMode::Point;
    } else {
        engine::Log::Error("problem downloading data from " + url +
                           ". error: not a readable image");
    }
    if (onDone) onDone(texture);
}

std::shared_ptr<engine::RenderTexture> TextureUtil::CreateRenderTexture(float width, float height,
                                                                        const std::string& name) {
    auto rt = std::make_shared<engine::RenderTexture>(static_cast<int>(std::ceil(width)),
                                                      static_cast<int>(std::ceil(height)), 0,
                                                      Config::RTTextureFormat, name);
    rt->filterMode = engine::FilterMode::Point;
    return rt;
}

std::shared_ptr<engine::RenderTexture> TextureUtil::UpdateRenderTextureSize(
    std::shared_ptr<engine::RenderTexture> renderTexture, float width, float height,
    const std::string& name) {
    if (renderTexture && renderTexture->Width() == static_cast<int>(std::ceil(width)) &&
        renderTexture->Height() == static_cast<int>(std::ceil(height)))
        return renderTexture;
    return CreateRenderTexture(width, height, name);
}

std::shared_ptr<engine::RenderTexture> TextureUtil::SetupRenderTextureOnMaterial(
    engine::Material& material, float width, float height, const std::string& name) {
    auto rt = CreateRenderTexture(width, height, name);
    material.SetMainTexture(rt);
    return rt;
}

}  // namespace Tintwork::Utils
