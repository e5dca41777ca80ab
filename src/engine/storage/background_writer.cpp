#include "engine/storage/background_writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Request {
    std::vector<uint8_t> bytes;
    BackgroundWriter::Done onDone;
    BackgroundWriter::Job job;  // set: runs instead of writing `bytes`
};

// Per path: at most one request waiting (the newest) and at most one being written.
struct Slot {
    std::optional<Request> waiting;
    std::vector<BackgroundWriter::Done> superseded;
    bool busy = false;
};

class WriterPool {
  public:
    // Process-wide, like the log: any thread may queue writes, so it cannot live on the
    // run's main-thread state. It keeps nothing of a run once flushed (every finish does).
    static WriterPool& Instance() {
        static WriterPool pool;
        return pool;
    }

    void Write(const fs::path& path, Request request) {
        std::lock_guard lock(mutex);
        StartWorkers();
        Slot& slot = slots[path];
        if (slot.waiting) {
            if (slot.waiting->onDone) slot.superseded.push_back(std::move(slot.waiting->onDone));
            *slot.waiting = std::move(request);
            return;  // already queued (or re-queued when the current write ends)
        }
        slot.waiting = std::move(request);
        if (!slot.busy) {
            ready.push_back(path);
            workAvailable.notify_one();
        }
    }

    void Flush() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return slots.empty(); });
    }

  private:
    WriterPool() {
        // The log must outlive this pool: a write may still fail (and log) while the pool
        // drains during static destruction, and statics die in reverse order of creation.
        (void)Log::Problems();
    }

    ~WriterPool() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        workAvailable.notify_all();
        for (auto& t : workers) t.join();
    }

    void StartWorkers() {
        if (!workers.empty()) return;
        for (int i = 0; i < kWorkers; ++i)
            workers.emplace_back([this] {
                YieldToTheMainThread();
                Run();
            });
    }

    // A save is handed over at the end of a frame, and the frames after it must not wait for
    // its encoding: on a device with one free core the writer shares it with the main thread.
    // Below the main thread's priority it takes the time the frames leave (a window's frame
    // waits for the display most of the time) and does not cut into a frame when it wakes.
    // It still gets its share of a busy core, so a save (or a Flush waiting for one) is never
    // starved by other programs.
    static void YieldToTheMainThread() {
#if defined(__linux__)
        // The batch class: no preemption on wake-up; and a nice value well below the
        // caller's (Linux gives each thread its own).
        sched_param none{};
        ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &none);
        const auto self = static_cast<id_t>(::syscall(SYS_gettid));
        const int now = ::getpriority(PRIO_PROCESS, self);
        ::setpriority(PRIO_PROCESS, self, std::min(now + kNiceStep, 19));
#endif
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Queued work is finished even when stopping, so nothing asked for is dropped.
            workAvailable.wait(lock, [this] { return stopping || !ready.empty(); });
            if (ready.empty()) return;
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

            lock.lock();
            // `slot` is still valid: only the worker holding a path busy ever erases it.
            slot.busy = false;
            if (slot.waiting) {
                ready.push_back(path);  // at the back: a busy path does not starve the others
                workAvailable.notify_one();
            } else {
                slots.erase(path);
                if (slots.empty()) idle.notify_all();
            }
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

    static constexpr int kWorkers = 2;
    [[maybe_unused]] static constexpr int kNiceStep = 10;  // used where threads have nice values
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable idle;
    std::map<fs::path, Slot> slots;
    std::deque<fs::path> ready;
    std::vector<std::thread> workers;
    bool stopping = false;
};

}  // namespace

namespace {
// One spelling per file, so that "a/b" and "./a/b" are kept in order as one path.
fs::path Key(const fs::path& path) {
    std::error_code ec;
    fs::path key = fs::absolute(path, ec);
    return (ec ? path : key).lexically_normal();
}
}  // namespace

void BackgroundWriter::Write(const fs::path& path, std::vector<uint8_t> bytes, Done onDone) {
    WriterPool::Instance().Write(Key(path), Request{std::move(bytes), std::move(onDone), {}});
}

void BackgroundWriter::WriteWith(const fs::path& path, Job job, Done onDone) {
    WriterPool::Instance().Write(Key(path), Request{{}, std::move(onDone), std::move(job)});
}

void BackgroundWriter::Flush() {
    WriterPool::Instance().Flush();
}

}  // namespace engine
