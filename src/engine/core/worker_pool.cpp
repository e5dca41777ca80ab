#include "engine/core/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace engine {

namespace {

class Pool {
  public:
    static Pool& Instance() {
        static Pool pool;
        return pool;
    }

    void Run(WorkerPool::Job job) {
        std::lock_guard lock(mutex);
        if (workers.empty())
            for (int i = 0; i < WorkerPool::kWorkers; ++i)
                workers.emplace_back([this] {
                    YieldToTheMainThread();
                    Work();
                });
        jobs.push_back(std::move(job));
        jobAvailable.notify_one();
    }

  private:
    Pool() = default;

    // Jobs still queued at the end of the process are carried out first (a write asked for is
    // never dropped); everything they reach (the log, the writer's records) is never destroyed.
    ~Pool() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        jobAvailable.notify_all();
        for (auto& t : workers) t.join();
    }

    // A save is handed over at the end of a frame, and the frames after it must not wait for
    // its encoding: on a device with one free core the workers share it with the main thread.
    // Below the main thread's priority they take the time the frames leave (a window's frame
    // waits for the display most of the time) and do not cut into a frame when they wake.
    // They still get their share of a busy core, so a job (or a flush waiting for one) is
    // never starved by other programs.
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

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            jobAvailable.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            WorkerPool::Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(std::string("WorkerPool: a job threw: ") + e.what());
            } catch (...) {
                Log::Error("WorkerPool: a job threw");
            }
            job = nullptr;  // what it captured goes before the next job
            lock.lock();
        }
    }

    [[maybe_unused]] static constexpr int kNiceStep = 10;  // used where threads have nice values
    std::mutex mutex;
    std::condition_variable jobAvailable;
    std::deque<WorkerPool::Job> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;
};

}  // namespace

void WorkerPool::Run(Job job) {
    Pool::Instance().Run(std::move(job));
}

}  // namespace engine
