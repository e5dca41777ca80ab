#include "engine/services/picture_loader.h"

#include <algorithm>
#include <cctype>

#include "engine/render/png_codec.h"
#include "engine/render/webp_codec.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

bool LooksLikeWebp(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
           std::equal(bytes.begin() + 8, bytes.begin() + 12, "WEBP");
}

}  // namespace

PictureLoader::PictureLoader(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) threads.emplace_back([this] { Work(); });
}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
}

void PictureLoader::Request(int id, const std::filesystem::path& path, int maxWidth, int maxHeight,
                            int priority) {
    {
        std::lock_guard lock(mutex);
        std::erase_if(waiting, [id](const Job& j) { return j.id == id; });
        waiting.push_back({id, path, maxWidth, maxHeight, priority, nextOrder++});
    }
    wake.notify_one();
}

void PictureLoader::Cancel(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(waiting, [id](const Job& j) { return j.id == id; });
}

void PictureLoader::CancelAll() {
    std::lock_guard lock(mutex);
    waiting.clear();
}

void PictureLoader::Reprioritise(int id, int priority) {
    std::lock_guard lock(mutex);
    for (Job& j : waiting)
        if (j.id == id) j.priority = priority;
}

std::vector<PictureLoader::Result> PictureLoader::Poll(size_t max) {
    std::vector<Result> out;
    std::lock_guard lock(mutex);
    while (!done.empty() && out.size() < max) {
        out.push_back(std::move(done.front()));
        done.pop_front();
    }
    return out;
}

bool PictureLoader::Idle() const {
    std::lock_guard lock(mutex);
    return waiting.empty() && busy == 0 && done.empty();
}

void PictureLoader::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping) return;
            // The highest priority, and of those the newest request: what was asked for last
            // is what the screen shows now.
            auto best =
                std::max_element(waiting.begin(), waiting.end(), [](const Job& a, const Job& b) {
                    if (a.priority != b.priority) return a.priority < b.priority;
                    return a.order < b.order;
                });
            job = std::move(*best);
            waiting.erase(best);
            ++busy;
        }
        Result result = Load(job.id, job.path, job.maxWidth, job.maxHeight);
        {
            std::lock_guard lock(mutex);
            --busy;
            done.push_back(std::move(result));
        }
    }
}

void PictureLoader::FitInside(int width, int height, int maxWidth, int maxHeight, int& outWidth,
                              int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    outWidth = std::max(1, static_cast<int>(width * scale + 0.5));
    outHeight = std::max(1, static_cast<int>(height * scale + 0.5));
    outWidth = std::min(outWidth, maxWidth);
    outHeight = std::min(outHeight, maxHeight);
}

PictureLoader::Result PictureLoader::Load(int id, const std::filesystem::path& path, int maxWidth,
                                          int maxHeight) {
    Result result;
    result.id = id;
    std::string whyNot;
    auto bytes = ReadFileBytes(path, whyNot);
    if (!bytes) {
        result.whyNot = whyNot;
        return result;
    }
    std::optional<Image> image;
    if (LooksLikeWebp(*bytes)) {
        const auto info = WebpCodec::Probe(*bytes);
        result.animated = info && info->animated && info->frames > 1;
        image = WebpCodec::DecodeLast(*bytes, path.filename().string(), &whyNot);
    } else {
        image = PngCodec::Decode(*bytes, path.filename().string(), &whyNot);
    }
    if (!image) {
        result.whyNot = whyNot;
        return result;
    }
    result.fullWidth = image->width;
    result.fullHeight = image->height;
    int w = 0, h = 0;
    FitInside(image->width, image->height, maxWidth, maxHeight, w, h);
    if (w != image->width || h != image->height)
        result.image = ShrinkImage(*image, w, h);
    else
        result.image = std::move(image);
    return result;
}

}  // namespace engine
