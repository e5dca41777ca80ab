/*
 * Turns PNG files of the data folder into textures and sprites, either at once through a shared
 * cache or on a worker. The cached way keeps each path's result, failures included, until Clear.
 * The asynchronous way bypasses that cache: a SpriteLoad and the worker's job share one
 * SpriteDecode, whose phase, guarded by a mutex, settles which side decodes. Get then collects the
 * picture and builds the texture and sprite on the calling thread.
 */
#include "engine/scene2d/resources.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/scene2d_state.h"
#include "engine/storage/paths.h"

namespace engine {

namespace {
// A failed path is kept as nullptr so that it is read and reported only once.
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    return Scene2DState::Current().textures;
}
}  // namespace

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Texture> texture;
    std::string whyNot;
    const std::optional<std::filesystem::path> file = Paths::DataFile(path, whyNot);
    std::error_code ec;
    if (!file) {
        Log::Error("Resources: \"" + path + "\" is " + whyNot + "; it is not read");
    } else {
        if (std::filesystem::is_regular_file(*file, ec))
            if (auto image = PngCodec::DecodeFile(*file))
                texture = std::make_shared<Texture>(std::move(*image), path);
        if (!texture) Log::Error("Resources: missing " + path);
    }
    cache.emplace(path, texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, float pixelsPerUnit,
                                              glm::vec2 pivot) {
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    return Sprite::Create(texture, pivot, pixelsPerUnit,
                          std::filesystem::path(path).stem().string());
}

// What a sprite load and the worker's job share: the file (a plain path, found on the main
// thread) and, once decoded, the picture.
struct SpriteDecode {
    // Queued leads to Running and then Done, or to Dropped. Begin and Drop both act only on
    // Queued, so the file is decoded at most once.
    enum class Phase { Queued, Running, Done, Dropped };
    const std::filesystem::path file;  // empty: refused, nothing is read
    std::mutex mutex;
    std::condition_variable done;
    Phase phase = Phase::Queued;
    std::optional<Image> image;

    explicit SpriteDecode(std::filesystem::path f) : file(std::move(f)) {}

    // Whoever comes first, the worker or Get, decodes; the other does nothing or waits.
    bool Begin() {
        std::lock_guard lock(mutex);
        if (phase != Phase::Queued) return false;
        phase = Phase::Running;
        return true;
    }
    // Call only after Begin returned true. The file is read without the lock, so Drop never waits
    // for a decode. A failure also ends in Done, with an empty image; without that, Get would wait
    // forever.
    void Decode() {
        std::optional<Image> decoded;
        std::error_code ec;
        if (!file.empty() && std::filesystem::is_regular_file(file, ec))
            decoded = PngCodec::DecodeFile(file);
        std::lock_guard lock(mutex);
        image = std::move(decoded);
        phase = Phase::Done;
        done.notify_all();
    }
};

SpriteLoad Resources::LoadSpriteAsync(const std::string& path, float pixelsPerUnit,
                                      glm::vec2 pivot) {
    SpriteLoad load;
    load.path = path;
    load.pixelsPerUnit = pixelsPerUnit;
    load.pivot = pivot;
    // The folder is read here: the worker touches nothing but the file and its own image.
    std::string whyNot;
    std::filesystem::path file = Paths::DataFile(path, whyNot).value_or(std::filesystem::path());
    if (file.empty()) Log::Error("Resources: \"" + path + "\" is " + whyNot + "; it is not read");
    load.decode = std::make_shared<SpriteDecode>(std::move(file));
    // The job holds its own reference, so the SpriteDecode outlives a load that is let go while
    // the worker decodes.
    WorkerPool::Run([decode = load.decode] {
        if (decode->Begin()) decode->Decode();
    });
    return load;
}

SpriteLoad& SpriteLoad::operator=(SpriteLoad&& other) noexcept {
    if (this != &other) {
        // Gives up the load held so far before its decode pointer is overwritten; otherwise a
        // queued job would still decode a picture nobody takes.
        Drop();
        path = std::move(other.path);
        pixelsPerUnit = other.pixelsPerUnit;
        pivot = other.pivot;
        decode = std::move(other.decode);
        sprite = std::move(other.sprite);
        taken = other.taken;
    }
    return *this;
}

SpriteLoad::~SpriteLoad() {
    Drop();
}

// The job stays with the pool, but its Begin then finds Dropped instead of Queued and it returns
// without reading. In any later phase only this side's reference goes.
void SpriteLoad::Drop() {
    if (!decode) return;
    {
        std::lock_guard lock(decode->mutex);
        if (decode->phase == SpriteDecode::Phase::Queued)
            decode->phase = SpriteDecode::Phase::Dropped;
    }
    decode.reset();
}

std::shared_ptr<Sprite> SpriteLoad::Get() {
    if (taken) return sprite;
    if (!decode) return nullptr;
    // Set before the outcome is known, so a failed load counts as taken too: later calls return
    // the null sprite without logging again.
    taken = true;
    if (decode->Begin()) decode->Decode();
    std::optional<Image> image;
    {
        std::unique_lock lock(decode->mutex);
        // The phase is tested before sleeping, so this returns at once when the picture is already
        // there, as it is after decoding here.
        decode->done.wait(lock, [this] { return decode->phase == SpriteDecode::Phase::Done; });
        image = std::move(decode->image);
    }
    decode.reset();
    if (!image) {
        Log::Error("Resources: missing " + path);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(*image), path);
    sprite =
        Sprite::Create(texture, pivot, pixelsPerUnit, std::filesystem::path(path).stem().string());
    return sprite;
}

// Failed paths are forgotten too, so their files are looked for again. Textures still held
// elsewhere live on through their shared_ptr.
void Resources::Clear() {
    Cache().clear();
}

}  // namespace engine
