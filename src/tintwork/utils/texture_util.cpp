#include "tintwork/utils/texture_util.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/render/span_sampler.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/checksum.h"
#include "engine/storage/file_io.h"
#include "tintwork/tintwork_state.h"
#include "tintwork/utils/path_util.h"

namespace Tintwork::Utils {

namespace {

// Copies of paintings handed to the writer come back here once written, so that the main
// thread's part of the next save is one copy into memory that is already the process's (a
// fresh picture-sized block would cost a page fault per 4 KiB). Process-wide like the writer:
// its threads hand the copies back, until the very end of the process, so it is never
// destroyed.
class ImagePool {
  public:
    static ImagePool& Instance() {
        static ImagePool& pool = *new ImagePool;
        return pool;
    }
    std::shared_ptr<const engine::Image> Copy(const engine::Image& from) {
        std::unique_ptr<engine::Image> image;
        {
            std::lock_guard lock(mutex);
            if (!free.empty()) {
                image = std::move(free.back());
                free.pop_back();
            }
        }
        if (!image) image = std::make_unique<engine::Image>();
        image->width = from.width;
        image->height = from.height;
        image->pixels.assign(from.pixels.begin(), from.pixels.end());
        return {image.release(), [](const engine::Image* done) { Instance().Return(done); }};
    }

  private:
    void Return(const engine::Image* done) {
        std::unique_ptr<engine::Image> image(const_cast<engine::Image*>(done));
        std::lock_guard lock(mutex);
        if (free.size() < kKept) free.push_back(std::move(image));
    }
    static constexpr size_t kKept = 3;  // a save being written, one waiting, one being made
    std::mutex mutex;
    std::vector<std::unique_ptr<engine::Image>> free;
};

struct PendingSave {
    std::string path;
    std::shared_ptr<const engine::Image> pixels;
    const void* source = nullptr;  // the render target the pixels were copied from
    engine::FilterMode filter = engine::FilterMode::Point;
    TextureSaveFormat format = TextureSaveFormat::Raw;
    // Set: the file is the icon of `pixels`, made on the writer at this size with `outline`
    // (if any) drawn over it.
    glm::ivec2 iconSize{0, 0};
    std::shared_ptr<const engine::Image> outline;
    engine::FilterMode outlineFilter = engine::FilterMode::Bilinear;
    engine::WrapMode outlineWrap = engine::WrapMode::Clamp;
    // Set: the file is made by this from the CRC-32 of the group's first file (a journal).
    TextureUtil::JournalProducer journal;
};

// The saves of the SaveGroup that is open on this (the main) thread, if any.
struct SaveGroupState {
    // Groups may nest: with two open, closing the inner one brings this from 2 to 1 and submits
    // nothing, and closing the outer one brings it to 0 and submits the saves of both as one job.
    int depth = 0;
    std::vector<PendingSave> saves;
};
SaveGroupState& Group() {
    // Each thread has its own state, so no lock is needed, and a group collects only the saves
    // requested on the thread that opened it.
    thread_local SaveGroupState state;
    return state;
}

// What the run asked of the writes' log lines, and how the last page save went.
struct SaveOutcomes {
    std::mutex mutex;
    std::map<std::string, std::string> problemByFile;  // the first file of a job: its reason
};
SaveOutcomes& Outcomes() {
    static SaveOutcomes& outcomes = *new SaveOutcomes;  // the writer's jobs fill it until the end
    return outcomes;
}
std::atomic<bool> checksumsLogged{false};

engine::SampledTexture Sampled(const engine::Image& image, engine::FilterMode filter,
                               engine::WrapMode wrap) {
    engine::SampledTexture s;
    s.pixels = image.pixels.data();
    s.width = image.width;
    s.height = image.height;
    s.filter = filter;
    s.wrap = wrap;
    return s;  // no texture id: nothing is cached across threads
}

// Runs on a writer thread: converts and writes each file in turn, stopping at the first
// failure so that a later file is never newer than an earlier one that failed.
void Submit(std::vector<PendingSave> saves) {
    if (saves.empty()) return;
    TextureUtil::NoteSaveAsked();
    const std::string key = saves.front().path;
    std::vector<std::filesystem::path> alsoWrites;
    for (size_t i = 1; i < saves.size(); ++i) alsoWrites.emplace_back(saves[i].path);
    const bool checksums = checksumsLogged.load();
    auto shared = std::make_shared<std::vector<PendingSave>>(std::move(saves));
    auto job = [shared, key, checksums] {
        std::string problem;
        // A journal goes first: it names the work written after it, so a run killed between
        // the two leaves the journal ahead of the work, never behind it (the page's opening
        // cuts it back). The work's bytes are made for it and then written as they are.
        std::optional<std::vector<uint8_t>> firstBytes;
        for (PendingSave& save : *shared) {
            if (!save.journal) continue;
            PendingSave& first = shared->front();
            if (!firstBytes && !first.journal && first.pixels && first.iconSize.x == 0)
                firstBytes = TextureUtil::Encode(*first.pixels, first.format);
            const std::vector<uint8_t> bytes =
                save.journal(firstBytes ? engine::Crc32(*firstBytes) : 0);
            engine::Log::Info("TextureUtil: writing " + save.path +
                              (checksums ? " (CRC-32 " + engine::Crc32Hex(bytes) + ")" : ""));
            std::string whyNot;
            if (!engine::WriteFileAtomic(save.path, bytes, whyNot)) {
                problem = save.path + ": " + whyNot;
                break;
            }
            TextureUtil::NoteFileWritten();
        }
        for (size_t i = 0; i < shared->size() && problem.empty(); ++i) {
            PendingSave& save = (*shared)[i];
            if (save.journal) continue;
            std::optional<std::vector<uint8_t>> bytes;
            if (i == 0 && firstBytes) {
                bytes = std::move(firstBytes);
            } else if (save.iconSize.x > 0) {
                engine::SampledTexture lines;
                if (save.outline)
                    lines = Sampled(*save.outline, save.outlineFilter, save.outlineWrap);
                const engine::Image icon =
                    TextureUtil::MakeIcon(*save.pixels, save.filter, lines, save.iconSize);
                bytes = TextureUtil::Encode(icon, save.format);
            } else {
                bytes = TextureUtil::Encode(*save.pixels, save.format);
            }
            save.pixels.reset();  // back to the pool as soon as it is read
            if (!bytes) {
                problem = "the picture could not be encoded";
                break;
            }
            // Said before the write begins: after a crash the file holds this content or the
            // one named on the line before for the same path, never anything else.
            engine::Log::Info("TextureUtil: writing " + save.path +
                              (checksums ? " (CRC-32 " + engine::Crc32Hex(*bytes) + ")" : ""));
            std::string whyNot;  // the missing folders are made by the write
            if (!engine::WriteFileAtomic(save.path, *bytes, whyNot)) {
                problem = save.path + ": " + whyNot;
                break;
            }
            TextureUtil::NoteFileWritten();
        }
        SaveOutcomes& outcomes = Outcomes();
        std::lock_guard lock(outcomes.mutex);
        if (problem.empty())
            outcomes.problemByFile.erase(key);
        else
            outcomes.problemByFile[key] = problem;
        return problem.empty();
    };
    engine::BackgroundWriter::WriteWith(key, std::move(job), {}, std::move(alsoWrites));
}

void Queue(PendingSave save) {
    SaveGroupState& g = Group();
    if (g.depth > 0) {
        g.saves.push_back(std::move(save));
        return;
    }
    std::vector<PendingSave> one;
    one.push_back(std::move(save));
    Submit(std::move(one));
}

}  // namespace

void TextureUtil::NoteFileWritten() {
    savesWritten.fetch_add(1);
}
void TextureUtil::NoteSaveAsked() {
    savesAsked.fetch_add(1);
}

void TextureUtil::SetChecksumsLogged(bool logged) {
    checksumsLogged.store(logged);
}

std::optional<std::string> TextureUtil::SaveProblem(const std::string& firstFile) {
    SaveOutcomes& outcomes = Outcomes();
    std::lock_guard lock(outcomes.mutex);
    auto it = outcomes.problemByFile.find(firstFile);
    if (it == outcomes.problemByFile.end()) return std::nullopt;
    return it->second;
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
    PendingSave save;
    save.path = path;
    save.pixels = ImagePool::Instance().Copy(target->GetImage());
    save.source = target.get();
    save.filter = target->filterMode;
    save.format = saveFormat;
    Queue(std::move(save));
}

void TextureUtil::SaveJournalWith(const std::string& path, JournalProducer produce) {
    PendingSave save;
    save.path = path;
    save.journal = std::move(produce);
    Queue(std::move(save));
}

void TextureUtil::SaveIconOf(const std::shared_ptr<engine::RenderTexture>& painting,
                             const std::shared_ptr<engine::Texture>& outline, glm::ivec2 iconSize,
                             const std::string& path) {
    if (!painting || iconSize.x <= 0 || iconSize.y <= 0) return;
    PendingSave save;
    save.path = path;
    // Inside a group that saves the same painting already, its copy serves the icon too.
    SaveGroupState& g = Group();
    for (const PendingSave& other : g.saves)
        if (other.pixels && other.iconSize.x == 0 && other.source == painting.get())
            save.pixels = other.pixels;
    if (!save.pixels) save.pixels = ImagePool::Instance().Copy(painting->GetImage());
    save.source = painting.get();
    save.filter = painting->filterMode;
    save.format = TextureSaveFormat::Png;
    save.iconSize = iconSize;
    if (outline && outline->Width() > 0 && outline->Height() > 0) {
        // The workers read a copy of their own: the page's texture stays the main thread's.
        TintworkState::OutlineCopy& copy = TintworkState::Current().iconOutline;
        if (!copy.image || copy.sourceId != outline->GetInstanceID() ||
            copy.sourceVersion != outline->Version()) {
            copy.sourceId = outline->GetInstanceID();
            copy.sourceVersion = outline->Version();
            copy.image = std::make_shared<const engine::Image>(outline->GetImage());
        }
        save.outline = copy.image;
        save.outlineFilter = outline->filterMode;
        save.outlineWrap = outline->wrapMode;
    }
    Queue(std::move(save));
}

engine::Image TextureUtil::MakeIcon(const engine::Image& painting, engine::FilterMode filter,
                                    const engine::SampledTexture& lines, glm::ivec2 size) {
    engine::Image icon(size.x, size.y);
    if (painting.Empty() || icon.Empty()) return icon;
    // As the renderer scales a copy and draws the outline over it through "Unlit/Transparent":
    // pixel centres sampled, the outline alpha-blended.
    const engine::SampledTexture from = Sampled(painting, filter, engine::WrapMode::Clamp);
    const float du = 1.0f / static_cast<float>(size.x);
    std::vector<engine::Color32> row(engine::Span::kMaxSpan);
    for (int y = 0; y < size.y; ++y) {
        const float v = static_cast<float>((y + 0.5) / size.y);
        engine::Color32* out = icon.Row(y);
        engine::SpanSampler::Sample(from, 0.5f * du, v, du, 0.0f, size.x, out);
        if (!lines.Valid()) continue;
        // The renderer starts each span of a row afresh from the pixel's own coordinates.
        for (int x = 0; x < size.x; x += engine::Span::kMaxSpan) {
            const int count = std::min(engine::Span::kMaxSpan, size.x - x);
            const float u = static_cast<float>((x + 0.5) / size.x);
            engine::SpanSampler::Sample(lines, u, v, du, 0.0f, count, row.data());
            engine::BlendSpan(out + x, row.data(), count, engine::BlendMode::Alpha);
        }
    }
    return icon;
}

std::vector<uint8_t> TextureUtil::ToRaw(const engine::Image& image) {
    std::vector<uint8_t> bytes(image.pixels.size() * 4);
    uint8_t* out = bytes.data();
    for (const engine::Color32& p : image.pixels) {
        // Red 10, green 20, blue 30 and alpha 255 become the bytes 255, 10, 20, 30; FromRaw has to
        // read the same order.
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
            // Page pictures are written after every change: the fast level, a little larger.
            std::vector<uint8_t> png = engine::PngCodec::Encode(image, true, 1);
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
