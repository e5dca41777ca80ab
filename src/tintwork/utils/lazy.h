#pragma once
// A value made on first use, at most once, under its own lock. ReplaceValue puts a value in
// from outside (a finished download); an empty replacement keeps the created flag as it was,
// so a later Value() still creates it.
#include <functional>
#include <mutex>
#include <stdexcept>

namespace Tintwork::Utils {

template <class T>
class Lazy {
  public:
    explicit Lazy(std::function<T()> createValue) : createValue(std::move(createValue)) {
        if (!this->createValue) throw std::invalid_argument("createValue");
    }
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    T Value() {
        std::lock_guard lock(padlock);
        if (!isValueCreated) {
            value = createValue();
            isValueCreated = true;
        }
        return value;
    }

    void ReplaceValue(T newValue) {
        std::lock_guard lock(padlock);
        const bool present = static_cast<bool>(newValue);
        value = std::move(newValue);
        if (present) isValueCreated = true;
    }

    bool IsValueCreated() const {
        std::lock_guard lock(padlock);
        return isValueCreated;
    }

  private:
    std::function<T()> createValue;
    mutable std::mutex padlock;
    bool isValueCreated = false;
    T value{};
};

}  // namespace Tintwork::Utils
