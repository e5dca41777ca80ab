/*
 * Decodes requested pictures on the worker pool and holds the results until Poll takes them.
 * Request adds to a waiting list and More starts pool jobs up to the limit; each job picks its
 * picture when it runs, decodes it with Load, stores the result and calls More for the next.
 * Loader and jobs share one Queue through shared_ptr, so it outlives the loader while a job still
 * needs it. Its mutex guards the lists and counters and is released during decoding.
 */
#include "engine/services/picture_loader.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>

#include "engine/core/worker_pool.h"
#include "engine/render/png_codec.h"
#include "engine/render/webp_codec.h"
#include "engine/scene2d/sprite_scale_cache.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

bool LooksLikeWebp(const std::vector<uint8_t>& bytes) {
    // The size test must come first, as the comparisons read up to byte 12. Bytes 4 to 7 hold the
    // RIFF length and are skipped.
    return bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
           std::equal(bytes.begin() + 8, bytes.begin() + 12, "WEBP");
}

}  // namespace

struct PictureLoader::Queue {
    struct Job {
        int id;
        std::filesystem::path path;
        int maxWidth, maxHeight, priority;
        uint64_t order;
    };
    const int atOnce;
    std::mutex mutex;
    std::vector<Job> waiting;
    std::deque<Result> done;
    int queued = 0;  // jobs on the pool, queued or running
    int busy = 0;    // of them, decoding now
    uint64_t nextOrder = 0;
    bool stopping = false;

    // A limit below 1 would never start a job, so it is raised to 1.
    explicit Queue(int n) : atOnce(std::max(1, n)) {}

    // Under the lock.
    static void More(const std::shared_ptr<Queue>& q) {
        while (q->queued < q->atOnce && q->queued < static_cast<int>(q->waiting.size())) {
            ++q->queued;
            // The job carries no picture, only the queue, so a priority changed or a request
            // cancelled before it runs still counts.
            WorkerPool::Run([q] { DecodeOne(q); });
        }
    }

    // One picture, then the next one's job goes to the back of the pool's queue.
    static void DecodeOne(const std::shared_ptr<Queue>& q) {
        Job job;
        {
            std::lock_guard lock(q->mutex);
            // Cancelling can empty the list after a job was queued; the job then just gives its
            // slot back.
            if (q->stopping || q->waiting.empty()) {
                --q->queued;
                return;
            }
            // The highest priority, and of those the newest request: what was asked for last
            // is what the screen shows now.
            auto best = std::max_element(q->waiting.begin(), q->waiting.end(),
                                         [](const Job& a, const Job& b) {
                                             // max_element takes "a before b" as less, so the
                                             // larger priority wins, then the larger order number.
                                             if (a.priority != b.priority)
                                                 return a.priority < b.priority;
                                             return a.order < b.order;
                                         });
            job = std::move(*best);
            q->waiting.erase(best);
            ++q->busy;
        }
        // Decoding happens between the two locks, so requests and polls on the main thread don't
        // wait for it.
        Result result = Load(job.id, job.path, job.maxWidth, job.maxHeight);
        std::lock_guard lock(q->mutex);
        --q->busy;
        // The slot must be given back before More runs, or with a limit of 1 no further job would
        // start.
        --q->queued;
        if (q->stopping) return;  // the loader is gone: the picture goes with this job
        q->done.push_back(std::move(result));
        More(q);
    }
};

PictureLoader::PictureLoader(int atOnce) : queue(std::make_shared<Queue>(atOnce)) {}

PictureLoader::~PictureLoader() {
    std::lock_guard lock(queue->mutex);
    queue->stopping = true;
    queue->waiting.clear();
    queue->done.clear();
}

void PictureLoader::Request(int id, const std::filesystem::path& path, int maxWidth, int maxHeight,
                            int priority) {
    std::lock_guard lock(queue->mutex);
    // Only waiting requests are replaced. If this id is being decoded already, that result still
    // arrives, followed by the new one.
    std::erase_if(queue->waiting, [id](const Queue::Job& j) { return j.id == id; });
    queue->waiting.push_back({id, path, maxWidth, maxHeight, priority, queue->nextOrder++});
    Queue::More(queue);
}

void PictureLoader::Cancel(int id) {
    std::lock_guard lock(queue->mutex);
    std::erase_if(queue->waiting, [id](const Queue::Job& j) { return j.id == id; });
}

void PictureLoader::CancelAll() {
    std::lock_guard lock(queue->mutex);
    queue->waiting.clear();
}

void PictureLoader::Reprioritise(int id, int priority) {
    std::lock_guard lock(queue->mutex);
    // The order number stays, so among equal priorities the request keeps its original age.
    for (Queue::Job& j : queue->waiting)
        if (j.id == id) j.priority = priority;
}

std::vector<PictureLoader::Result> PictureLoader::Poll(size_t max) {
    std::vector<Result> out;
    std::lock_guard lock(queue->mutex);
    // Results come out in the order they finished, which need not be the order of the requests.
    while (!queue->done.empty() && out.size() < max) {
        out.push_back(std::move(queue->done.front()));
        queue->done.pop_front();
    }
    return out;
}

bool PictureLoader::Idle() const {
    std::lock_guard lock(queue->mutex);
    // Checks busy rather than queued, since a pool job left over after a cancel has nothing to
    // deliver. Pictures move between waiting, busy and done under the lock, so none is missed in
    // between.
    return queue->waiting.empty() && queue->busy == 0 && queue->done.empty();
}

void PictureLoader::FitInside(int width, int height, int maxWidth, int maxHeight, int& outWidth,
                              int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    // The tighter side decides: 4000 x 3000 in a box of 1000 x 1000 gives ratios 0.25 and 0.333,
    // so 1000 x 750.
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    // A very thin picture could round to 0: 5000 x 2 in 100 x 100 has scale 0.02 and height 0.04,
    // which is raised to 1.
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
        // Set before decoding, so it is filled in even when the decode fails.
        result.animated = info && info->animated && info->frames > 1;
        image = WebpCodec::DecodeLast(*bytes, path.filename().string(), &whyNot);
    } else {
        image = PngCodec::Decode(*bytes, path.filename().string(), &whyNot);
    }
    if (!image) {
        result.whyNot = whyNot;
        return result;
    }
    // The size is taken before shrinking, so callers learn the picture's own dimensions along with
    // the fitted image.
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
