#include "engine/storage/background_writer.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Request {
    std::vector<uint8_t> bytes;
    BackgroundWriter::Done onDone;
    BackgroundWriter::Job job;    // set: runs instead of writing `bytes`
    std::vector<fs::path> files;  // every file it writes, its own path first
};

// Per path: at most one request waiting (the newest) and at most one being written.
struct Slot {
    std::optional<Request> waiting;
    std::vector<BackgroundWriter::Done> superseded;
    bool busy = false;
};

class WriterQueue {
  public:
    // Process-wide, like the log: any thread may queue writes, so it cannot live on the run's
    // main-thread state. Never destroyed: the workers may still be writing at the end of the
    // process. It keeps nothing of a run once flushed (every finish does).
    static WriterQueue& Instance() {
        static WriterQueue& queue = *new WriterQueue;
        return queue;
    }

    void Write(const fs::path& path, Request request) {
        std::lock_guard lock(mutex);
        for (const fs::path& file : request.files) ++pending[file];
        Slot& slot = slots[path];
        if (slot.waiting) {
            if (slot.waiting->onDone) slot.superseded.push_back(std::move(slot.waiting->onDone));
            Release(slot.waiting->files);
            *slot.waiting = std::move(request);
            return;  // already queued (or re-queued when the current write ends)
        }
        slot.waiting = std::move(request);
        if (!slot.busy) Ready(path);
    }

    void WaitFor(const fs::path& file) {
        std::unique_lock lock(mutex);
        written.wait(lock, [&] { return !pending.count(file); });
    }

    void Flush() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return slots.empty(); });
    }

  private:
    WriterQueue() = default;

    // Under the lock: one worker job per path that is ready, so the workers take paths in the
    // order they became ready.
    void Ready(const fs::path& path) {
        ready.push_back(path);
        WorkerPool::Run([this] { WriteNext(); });
    }

    // Under the lock.
    void Release(const std::vector<fs::path>& files) {
        bool any = false;
        for (const fs::path& file : files) {
            auto it = pending.find(file);
            if (it != pending.end() && --it->second == 0) {
                pending.erase(it);
                any = true;
            }
        }
        if (any) written.notify_all();
    }

    void WriteNext() {
        std::unique_lock lock(mutex);
        fs::path path = std::move(ready.front());
        ready.pop_front();
        Slot& slot = slots[path];
        slot.busy = true;
        Request request = std::move(*slot.waiting);
        slot.waiting.reset();
        std::vector<BackgroundWriter::Done> superseded = std::move(slot.superseded);
        slot.superseded.clear();
        lock.unlock();

        for (auto& done : superseded) Notify(done, WriteResult::Superseded);
        bool ok = request.job ? RunJob(request.job) : WriteFileAtomic(path, request.bytes);
        Notify(request.onDone, ok ? WriteResult::Written : WriteResult::Failed);
        request.job = nullptr;  // what it captured goes before the file counts as written
        request.bytes = {};

        lock.lock();
        // `slot` is still valid: only the worker holding a path busy ever erases it.
        slot.busy = false;
        Release(request.files);
        if (slot.waiting) {
            Ready(path);  // at the back: a busy path does not starve the others
        } else {
            slots.erase(path);
            if (slots.empty()) idle.notify_all();
        }
    }

    static bool RunJob(BackgroundWriter::Job& job) {
        try {
            return job();
        } catch (const std::exception& e) {
            Log::Error(std::string("BackgroundWriter: a write job threw: ") + e.what());
        } catch (...) {
            Log::Error("BackgroundWriter: a write job threw");
        }
        return false;
    }

    static void Notify(BackgroundWriter::Done& done, WriteResult result) {
        if (!done) return;
        try {
            done(result);
        } catch (const std::exception& e) {
            Log::Error(std::string("BackgroundWriter: a completion callback threw: ") + e.what());
        } catch (...) {
            Log::Error("BackgroundWriter: a completion callback threw");
        }
    }

    std::mutex mutex;
    std::condition_variable idle;
    std::condition_variable written;
    std::map<fs::path, Slot> slots;
    std::deque<fs::path> ready;
    std::map<fs::path, int> pending;  // per file: the requests queued or being written for it
};

// One spelling per file, so that "a/b" and "./a/b" are kept in order as one path.
fs::path Key(const fs::path& path) {
    std::error_code ec;
    fs::path key = fs::absolute(path, ec);
    return (ec ? path : key).lexically_normal();
}

}  // namespace

void BackgroundWriter::Write(const fs::path& path, std::vector<uint8_t> bytes, Done onDone) {
    fs::path key = Key(path);
    WriterQueue::Instance().Write(key, Request{std::move(bytes), std::move(onDone), {}, {key}});
}

void BackgroundWriter::WriteWith(const fs::path& path, Job job, Done onDone,
                                 std::vector<fs::path> alsoWrites) {
    fs::path key = Key(path);
    std::vector<fs::path> files{key};
    for (const fs::path& other : alsoWrites) files.push_back(Key(other));
    WriterQueue::Instance().Write(key,
                                  Request{{}, std::move(onDone), std::move(job), std::move(files)});
}

void BackgroundWriter::WaitFor(const fs::path& path) {
    WriterQueue::Instance().WaitFor(Key(path));
}

void BackgroundWriter::Flush() {
    WriterQueue::Instance().Flush();
}

}  // namespace engine
