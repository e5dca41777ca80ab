/*
 * Encodes frames one at a time on worker threads and joins them into an animated WebP. The encoder
 * and its jobs hold one Shared object by shared_ptr, so a running job can outlive the encoder. Add
 * and Finish change the queue under the mutex and call Schedule; Step takes one frame, encodes it
 * with the lock released and schedules the next step. After Finish, the step that finds the queue
 * empty builds the picture and sets `done`.
 */
#include "app/time_lapse_encoder.h"

#include <deque>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/render/webp_codec.h"
#include "engine/services/gallery.h"

struct TimeLapseEncoder::Shared {
    struct Item {
        engine::Image frame;
        int startMs;
    };
    std::mutex mutex;
    std::condition_variable room;
    std::deque<Item> queue;
    int endMs = -1;
    bool finishing = false;
    bool dropped = false;    // the encoder was let go
    bool scheduled = false;  // a job is queued or running: only one at a time uses the writer
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::vector<uint8_t> bytes;  // written by the last job before `done`
    engine::WebpCodec::AnimationWriter writer;

    Shared(int w, int h) : writer(w, h) {}

    // Under the lock.
    static void Schedule(const std::shared_ptr<Shared>& s) {
        if (s->scheduled) return;
        s->scheduled = true;
        engine::WorkerPool::Run([s] { Step(s); });
    }

    // One frame into the writer, or, once every frame is in, the picture put together.
    static void Step(const std::shared_ptr<Shared>& s) {
        std::unique_lock lock(s->mutex);
        if (s->dropped) {
            s->scheduled = false;
            return;
        }
        if (s->queue.empty() && !s->finishing) {
            s->scheduled = false;
            return;
        }
        if (s->queue.empty()) {
            const int end = s->endMs;
            lock.unlock();
            if (s->frames.load() > 0) {
                std::vector<uint8_t> made = s->writer.Finish(end, engine::Gallery::WebpMark());
                if (made.empty())
                    engine::Log::Warning("Time-lapse: the moving picture could not be made (" +
                                         s->writer.Error() + ")");
                // Written before `done` is set, which is what lets Bytes be read without the lock
                // once Done() is true.
                s->bytes = std::move(made);
            }
            // `scheduled` stays true from here on, so no further job can touch the finished
            // writer.
            s->done = true;
            return;
        }
        Item item = std::move(s->queue.front());
        s->queue.pop_front();
        lock.unlock();
        s->room.notify_all();
        // Add can queue frames during this; with six waiting and this one already out of the
        // queue, up to seven are held.
        if (s->writer.Add(item.frame, item.startMs)) ++s->frames;
        lock.lock();
        // Cleared before Schedule, which would otherwise return without queuing the next job.
        s->scheduled = false;
        if (!s->dropped && (!s->queue.empty() || s->finishing)) Schedule(s);
    }
};

TimeLapseEncoder::TimeLapseEncoder(int w, int h) : shared(std::make_shared<Shared>(w, h)) {}

TimeLapseEncoder::~TimeLapseEncoder() {
    {
        std::lock_guard lock(shared->mutex);
        shared->dropped = true;
        shared->queue.clear();
    }
    shared->room.notify_all();
}

bool TimeLapseEncoder::Add(engine::Image frame, int startMs, bool wait) {
    std::unique_lock lock(shared->mutex);
    if (wait)
        shared->room.wait(lock,
                          [this] { return shared->finishing || shared->queue.size() < kQueued; });
    if (shared->finishing || shared->queue.size() >= kQueued) return false;
    shared->queue.push_back({std::move(frame), startMs});
    Shared::Schedule(shared);
    return true;
}

// A second call changes nothing and the first end time stays. With no frame added the last job
// still runs, so Done() turns true with empty bytes.
void TimeLapseEncoder::Finish(int end) {
    std::lock_guard lock(shared->mutex);
    if (shared->finishing) return;
    shared->finishing = true;
    shared->endMs = end;
    Shared::Schedule(shared);
}

bool TimeLapseEncoder::Done() const {
    return shared->done.load();
}

const std::vector<uint8_t>& TimeLapseEncoder::Bytes() const {
    return shared->bytes;
}

int TimeLapseEncoder::Frames() const {
    return shared->frames.load();
}
