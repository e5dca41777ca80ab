#pragma once
// The process's worker threads: a fixed few, started on first use, that run every job the
// engine moves off the main thread (the background writer's writes, the background picture
// loads), in the order they were handed over. A job gets plain values captured on the main
// thread (bytes, images, file paths, shared counters) and touches no run state: the run may end
// while it waits. Process-wide like the log. The workers run below the priority of the thread
// that started them (the main thread), so that a job handed over at the end of a frame takes
// the time the frames leave instead of cutting into the next one.
//
// The workers are few and shared by everyone: a job does one bounded piece of work and returns.
// Work that goes on (a queue of pictures, a stream of frames) queues one job per piece and
// queues the next piece's job when one ends, so that the others' jobs come in between.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace engine {

class WorkerPool {
  public:
    static constexpr int kWorkers = 2;

    using Job = std::function<void()>;
    // Queues the job and returns at once. A job must not wait for a later job (with two
    // workers both might wait); one that throws is logged and the worker goes on.
    static void Run(Job job);
};

// A value a worker makes for the main thread: `Start` queues the making (which gets plain
// values only), `Take` hands the value over once it is made. Letting go of the holder, or
// starting it again, never waits: a making not yet begun is skipped, a value made for a holder
// that let go goes nowhere.
template <class T>
class WorkerResult {
  public:
    template <class Make>
    void Start(Make make) {
        Drop();
        shared = std::make_shared<Shared>();
        WorkerPool::Run([s = shared, make = std::move(make)]() mutable {
            {
                std::lock_guard lock(s->mutex);
                if (s->dropped) return;
            }
            T value = make();
            std::lock_guard lock(s->mutex);
            s->value = std::move(value);
        });
    }
    bool Waiting() const { return shared != nullptr; }
    // The value, once (empty while it is being made or when nothing was started).
    std::optional<T> Take() {
        if (!shared) return std::nullopt;
        std::optional<T> value;
        {
            std::lock_guard lock(shared->mutex);
            value = std::move(shared->value);
        }
        if (value) shared.reset();
        return value;
    }
    void Drop() {
        if (!shared) return;
        {
            std::lock_guard lock(shared->mutex);
            shared->dropped = true;
        }
        shared.reset();
    }

    WorkerResult() = default;
    WorkerResult(const WorkerResult&) = delete;
    WorkerResult& operator=(const WorkerResult&) = delete;
    ~WorkerResult() { Drop(); }

  private:
    struct Shared {
        std::mutex mutex;
        std::optional<T> value;
        bool dropped = false;
    };
    std::shared_ptr<Shared> shared;
};

}  // namespace engine
