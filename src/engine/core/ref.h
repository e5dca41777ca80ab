#pragma once
// A handle to an engine object that reads as empty once its target is destroyed.
// Hold a Ref (never a raw pointer) wherever the holder can outlive the target.
#include <memory>
#include <type_traits>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr = target;
        if (target)
            life = static_cast<const Object*>(target)->Life();
        else
            life.reset();
    }

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    // Dereferencing needs a live target: test the Ref (or use Get()) first.
    T* operator->() const {
        T* target = Get();
        JOY_ASSERT(target, "dereferenced a Ref whose target is gone");
        return target;
    }
    T& operator*() const {
        T* target = Get();
        JOY_ASSERT(target, "dereferenced a Ref whose target is gone");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

  private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

}  // namespace engine
