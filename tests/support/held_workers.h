#pragma once
// Helpers for the tests of work on the process's workers (WorkerPool).
#include <atomic>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/worker_pool.h"

namespace enginetest {

// Keeps every worker busy until released, so that jobs queued meanwhile stay queued.
class HeldWorkers {
  public:
    HeldWorkers() {
        for (int i = 0; i < engine::WorkerPool::kWorkers; ++i)
            engine::WorkerPool::Run([holding = holding, released = released] {
                ++*holding;
                released.wait();
            });
        while (*holding < engine::WorkerPool::kWorkers) std::this_thread::yield();
    }
    ~HeldWorkers() { Release(); }
    void Release() {
        if (release) release->set_value();
        release.reset();
    }

  private:
    std::shared_ptr<std::atomic<int>> holding = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::promise<void>> release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
};

// Returns once every job queued before the call has ended: each worker is then in a job of
// its own, which it reaches only after its earlier ones.
inline void DrainWorkers() {
    HeldWorkers all;
}

inline int ThreadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

}  // namespace enginetest
