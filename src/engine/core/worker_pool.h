#pragma once
// The process's worker threads: a fixed few, started on first use, that run every job the
// engine moves off the main thread (the background writer's writes, the background picture
// loads), in the order they were handed over. A job gets plain values captured on the main
// thread (bytes, images, file paths, shared counters) and touches no run state: the run may end
// while it waits. Process-wide like the log. The workers run below the priority of the thread
// that started them (the main thread), so that a job handed over at the end of a frame takes
// the time the frames leave instead of cutting into the next one.
#include <functional>

namespace engine {

class WorkerPool {
  public:
    static constexpr int kWorkers = 2;

    using Job = std::function<void()>;
    // Queues the job and returns at once. A job must not wait for a later job (with two
    // workers both might wait); one that throws is logged and the worker goes on.
    static void Run(Job job);
};

}  // namespace engine
