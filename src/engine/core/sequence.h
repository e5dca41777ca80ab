#pragma once
// Timed sequences: C++20 coroutines stepped by the engine once a frame.
//
//   engine::Sequence Blink(Ref<Sprite> s) {           // parameters by value
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::WaitUntil{[s] { return !s; }};
//   }
//   handle = StartSequence(Blink(sprite));            // on a Component
//
// A started sequence runs at once up to its first wait. Waits resume in frame step 5
// (seconds of scaled or real time, the next frame, a condition, another sequence) or after
// rendering (end of frame). Do not make capturing lambdas into coroutines: the captures die
// with the lambda object.
//
// g++ 12 destroys a temporary twice when it sits in a co_await expression and its lambda
// captures something that owns memory (a shared_ptr, a std::string): the sanitizer build
// reports a use after free. Name such a wait first, then await it:
//   WaitUntil landed{[list] { return list->empty(); }};
//   co_await std::move(landed);
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

inline constexpr uint32_t kNoSequence = 0xFFFFFFFFu;

// Names a sequence by its scheduler slot and the generation the slot had when the sequence
// started; it reads as not running once that sequence has ended. Generation 0 names nothing.
struct SequenceHandle {
    uint32_t index = kNoSequence;
    uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
struct WaitFor {
    SequenceHandle sequence;
};

enum class WaitKind { None, Seconds, Realtime, Frame, EndOfFrame, Until, While, Sequence };

class Sequence {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        int64_t frame = 0;
        std::function<bool()> condition;
        SequenceHandle awaited;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        // Waiting for a finished (or unknown) sequence does not suspend.
        struct MaybeSuspend {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        MaybeSuspend await_transform(WaitFor w);
        MaybeSuspend await_transform(SequenceHandle h) { return await_transform(WaitFor{h}); }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine to the caller (the scheduler).
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

  private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

// The scheduler of every running sequence (main thread only).
class SequenceRunner {
  public:
    static SequenceHandle Start(Sequence sequence, Component* owner);
    static void Stop(SequenceHandle handle);
    static void StopAllOf(const Component* owner);
    static void StopAll();
    static bool IsRunning(SequenceHandle handle);
    static size_t RunningCount();

    static void ResumeTimed();       // frame step 5
    static void ResumeEndOfFrame();  // after rendering
};

}  // namespace engine
