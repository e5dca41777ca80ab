#pragma once
// The front door of a component that is the one of its kind in a run (`GameManager::Instance`):
// it reads and writes a Ref kept on the engine context, so game code reads like a static
// member while the Ref itself goes with the run. It holds nothing itself, so it is declared
// `static constexpr engine::InstanceSlot<GameManager> Instance{};`.
#include <cstddef>

#include "engine/core/engine_context.h"
#include "engine/core/ref.h"

namespace engine {

template <class T>
class InstanceSlot {
  public:
    T* Get() const {
        const Holder* holder = EngineContext::Existing<Holder>();
        return holder ? holder->ref.Get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator Ref<T>() const { return Ref<T>(Get()); }
    bool operator==(const T* other) const { return Get() == other; }

    const InstanceSlot& operator=(T* target) const {
        EngineContext::Slot<Holder>().ref = Ref<T>(target);
        return *this;
    }
    const InstanceSlot& operator=(std::nullptr_t) const {
        if (Holder* holder = EngineContext::Existing<Holder>()) holder->ref = nullptr;
        return *this;
    }

  private:
    struct Holder {
        Ref<T> ref;
    };
};

}  // namespace engine
