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
// The context is main-thread only. State that worker threads or the audio callback reach
// keeps its own lock inside its slot (and its slot's destructor stops those threads).
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class EngineContext {
public:
    // The current context, created empty when none is current (state set before an
    // Application exists, such as the folders from the command line, lands in it and is
    // taken over by the Application).
    static EngineContext& Current() {
        if (!current) Begin();
        return *current;
    }
    static bool HasCurrent() { return current != nullptr; }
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
        return current ? current->Find<T>() : nullptr;
    }

    template <class T>
    T& Get() {
        const size_t index = IndexOf<T>();
        if (index < slots.size() && slots[index]) return *static_cast<T*>(slots[index]->object);
        return Make<T>(index);
    }
    template <class T>
    T* Find() const {
        const size_t index = IndexOf<T>();
        return index < slots.size() && slots[index] ? static_cast<T*>(slots[index]->object) : nullptr;
    }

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
    T& Make(size_t index) {
        auto slot = std::make_unique<TypedSlot<T>>();
        T& value = slot->value;
        if (slots.size() <= index) slots.resize(index + 1);
        slots[index] = std::move(slot);
        order.push_back(index);
        return value;
    }
    static void Begin();
    void Clear();

    std::vector<std::unique_ptr<SlotBase>> slots;  // by type number
    std::vector<size_t> order;                     // creation order
    static inline EngineContext* current = nullptr;
};

}  // namespace engine
