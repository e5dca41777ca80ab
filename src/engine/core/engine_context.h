#pragma once
// The engine context: the one owner of every piece of process-wide engine state (scenes,
// time, sequences, tweens, input, preferences, caches, pools, registries, the game's
// `Instance` slots). The Application takes the current context when it is made (creating
// one if none is current) and destroys it at Finish, so nothing survives a finish and a
// second start in the same process begins clean. Tests do the same through
// `enginetest::EngineFixture`.
//
// How to put new state on it:
//   1. Gather the state of your subsystem in one struct, default-constructible, whose
//      destructor releases what it holds (a struct in your .cpp's anonymous namespace is best;
//      a header only when inline accessors need it):
//          struct TweenState { std::vector<Tween> tweens; uint64_t nextId = 1; };
//   2. Reach it through one accessor that asks the context for its slot:
//          TweenState& S() { return engine::EngineContext::Slot<TweenState>(); }
//      The slot is created on first use, empty; keep the static front door (`Time::deltaTime`,
//      `Input::GetKey`, `GameManager::Instance`) as a thin accessor onto it.
//   3. Never keep mutable state in a `static` variable, a `static inline` member or a
//      function-local static: it would outlive a finish and leak into the next run or test.
//      (Constants, immutable tables built once from constants, and process-unique counters
//      such as instance ids may stay static.)
// Slots are destroyed newest first. A destructor may still use other slots: one it touches
// that is already gone is made again, empty, and destroyed in its turn. Where the order of a
// teardown matters (scenes before the state their components use), the owner says so
// explicitly before the context goes (Application::Finish unloads the scenes first).
//
// Threads: finding or making a slot is safe from any thread, so a subsystem whose own API is
// thread-safe (the preference store) keeps its lock inside its slot. Ending the context is the
// main thread's, while no other thread uses it; code that runs on a thread of its own for
// longer (the audio callback) takes a pointer to its state on the main thread instead.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class EngineContext {
  public:
    // The current context, created empty when none is current (state set before an
    // Application exists, such as the folders from the command line, lands in it and is
    // taken over by the Application).
    static EngineContext& Current() {
        EngineContext* context = current.load(std::memory_order_acquire);
        return context ? *context : Begin();
    }
    static bool HasCurrent() { return current.load(std::memory_order_acquire) != nullptr; }
    // Destroys the current context and every slot in it, newest first; the next access
    // begins with a new, empty one. Does nothing when none is current.
    static void End();

    // The slot of type T in the current context, made on first use.
    template <class T>
    static T& Slot() {
        return Current().Get<T>();
    }
    // The slot if it exists (in the current context), without making it.
    template <class T>
    static T* Existing() {
        EngineContext* context = current.load(std::memory_order_acquire);
        return context ? context->Find<T>() : nullptr;
    }

    template <class T>
    T& Get() {
        if (SlotBase* slot = slots[IndexOf<T>()].load(std::memory_order_acquire))
            return *static_cast<T*>(slot->object);
        return Make<T>();
    }
    template <class T>
    T* Find() const {
        SlotBase* slot = slots[IndexOf<T>()].load(std::memory_order_acquire);
        return slot ? static_cast<T*>(slot->object) : nullptr;
    }

    // How many kinds of state the process may have (far more than the engine and the game use).
    static constexpr size_t kMaxSlots = 512;

    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

  private:
    EngineContext() = default;
    ~EngineContext();

    struct SlotBase {
        void* object = nullptr;
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct TypedSlot final : SlotBase {
        T value{};
        TypedSlot() { object = &value; }
    };

    static size_t NextIndex();
    template <class T>
    static size_t IndexOf() {
        static const size_t index = NextIndex();  // a type's number, fixed for the process
        return index;
    }
    template <class T>
    T& Make() {
        const size_t index = IndexOf<T>();
        std::lock_guard lock(making);  // recursive: making a slot may make others
        if (SlotBase* slot = slots[index].load(std::memory_order_acquire))
            return *static_cast<T*>(slot->object);
        auto* slot = new TypedSlot<T>();
        slots[index].store(slot, std::memory_order_release);
        order.push_back(index);
        return slot->value;
    }
    static EngineContext& Begin();
    void Clear();

    std::array<std::atomic<SlotBase*>, kMaxSlots> slots{};  // by type number
    std::vector<size_t> order;                              // creation order, under `making`
    std::recursive_mutex making;
    static inline std::atomic<EngineContext*> current{nullptr};
};

}  // namespace engine
