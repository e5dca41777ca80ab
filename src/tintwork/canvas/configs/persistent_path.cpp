/*
 * Reads files of the per-user folder and turns them into textures. Both GetTexture overloads check
 * that the file exists, fetch its bytes through Data and decode them, and a missing or undecodable
 * file gives a null texture. Raw files carry no dimensions, so they can be read only with a size
 * from the caller, and a length that does not fit it gets the file set aside. PNG files bring
 * their own size, which wins over the one asked for.
 */
#include "tintwork/canvas/configs/persistent_path.h"

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "tintwork/utils/path_util.h"
#include "tintwork/utils/texture_util.h"

namespace Tintwork::Canvas::Configs {

namespace fs = std::filesystem;

namespace {

// A file that cannot be read is kept for whoever wants to look at it: "<name>.corrupt", or
// with a time stamp when an earlier one is already there.
std::string SetAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    // The rename refuses an existing target, so a file set aside earlier is not overwritten. A
    // second changes.raw then becomes changes.raw.<ticks>.corrupt instead of changes.raw.corrupt.
    if (engine::RenameNoReplace(path, aside) == engine::NoReplaceResult::TargetExists) {
        const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        aside = path + "." + std::to_string(stamp) + ".corrupt";
        // An empty result makes the caller's warning leave out the new name.
        if (engine::RenameNoReplace(path, aside) != engine::NoReplaceResult::Done) return {};
    }
    return aside;
}

}  // namespace

// LocalPath is public, but changing it after the first call has no effect on the result, because
// the joined path is kept. The reference lives as long as this object.
const std::string& PersistentPath::FullPath() {
    if (fullPath.empty())
        fullPath = Utils::PathUtil::Combine(engine::Paths::PersistentFolder().string(), LocalPath);
    return fullPath;
}

bool PersistentPath::Exists() {
    // With an error code, a failing file system query counts as a missing file instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(FullPath(), ec);
}

std::optional<std::vector<uint8_t>> PersistentPath::Data() {
    // A save of this file may still be on its way to the disk: read what was asked for last.
    engine::BackgroundWriter::WaitFor(FullPath());
    return engine::ReadFileBytes(FullPath());
}

TexturePtr PersistentPath::GetTexture(TextureSaveFormat saveFormat, engine::TextureFormat format,
                                      engine::FilterMode filterMode, bool markNonReadable) {
    (void)markNonReadable;
    if (!Exists()) return nullptr;
    auto texture =
        std::make_shared<engine::Texture>(2, 2, format, "PersistentPath GetTexture(1)" + LocalPath);
    texture->filterMode = filterMode;
    if (saveFormat == TextureSaveFormat::Raw) {
        engine::Log::Error(
            "Save format RAW only works with Size, please use GetTexture method with size");
        return texture;
    }
    std::optional<std::vector<uint8_t>> bytes = Data();
    if (!bytes) return nullptr;
    std::optional<engine::Image> image = engine::PngCodec::Decode(*bytes, LocalPath);
    if (!image) return nullptr;
    // The texture must take the image's dimensions before the pixels are handed over.
    texture->Reinitialize(image->width, image->height);
    texture->SetPixels(image->pixels);
    texture->Apply();
    return texture;
}

TexturePtr PersistentPath::GetTexture(TextureSaveFormat saveFormat, glm::ivec2 size,
                                      engine::TextureFormat format, engine::FilterMode filterMode,
                                      bool markNonReadable) {
    (void)markNonReadable;
    if (!Exists()) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = Data();
    if (!bytes) return nullptr;
    std::optional<engine::Image> image;
    if (saveFormat == TextureSaveFormat::Raw) {
        // A size of 1024 x 768 needs 3145728 bytes; work saved at 800 x 600 has 1920000 and is
        // refused.
        image = Utils::TextureUtil::FromRaw(*bytes, size.x, size.y);
        if (!image) {
            // Moving the file away before returning keeps the old work: the next save writes to
            // the original name and would otherwise replace it.
            const std::string aside = SetAside(FullPath());
            engine::Log::Warning(
                "Saved work " + FullPath() + " has " + std::to_string(bytes->size()) +
                " bytes, not " +
                std::to_string(size_t(std::max(size.x, 0)) * std::max(size.y, 0) * 4) + " (" +
                std::to_string(size.x) + " x " + std::to_string(size.y) + " x 4); not loaded" +
                (aside.empty() ? "" : ", set aside as " + aside));
            return nullptr;
        }
    } else {
        // Unlike a misfitting raw file, a PNG that cannot be decoded stays where it is.
        image = engine::PngCodec::Decode(*bytes, LocalPath);
        if (!image) return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(size.x, size.y, format,
                                                     "PersistentPath GetTexture (2)" + LocalPath);
    texture->filterMode = filterMode;
    if (image->width == size.x && image->height == size.y) {
        texture->SetPixels(image->pixels);
    } else {
        // A PNG of another size takes its own size, as the decoder gives it.
        texture->Reinitialize(image->width, image->height);
        texture->SetPixels(image->pixels);
    }
    texture->Apply();
    return texture;
}

}  // namespace Tintwork::Canvas::Configs
