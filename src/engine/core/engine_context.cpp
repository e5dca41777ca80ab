#include "engine/core/engine_context.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

size_t EngineContext::NextIndex() {
    static std::atomic<size_t> next{0};  // numbers types, never state of a run
    const size_t index = next++;
    if (index >= kMaxSlots) {
        std::fprintf(stderr, "EngineContext: more than %zu kinds of state; raise kMaxSlots\n",
                     kMaxSlots);
        std::abort();
    }
    return index;
}

EngineContext& EngineContext::Begin() {
    static std::mutex beginning;
    std::lock_guard lock(beginning);
    EngineContext* context = current.load(std::memory_order_acquire);
    if (!context) {
        context = new EngineContext();
        current.store(context, std::memory_order_release);
    }
    return *context;
}

void EngineContext::Clear() {
    // Newest first. A slot is deleted while its table entry still points at it, so its own
    // destructor reaches itself rather than a new empty copy; slots made meanwhile (by a
    // destructor touching state already gone) are appended and go in their turn.
    std::lock_guard lock(making);
    while (!order.empty()) {
        const size_t pos = order.size() - 1;
        const size_t index = order[pos];
        delete slots[index].load(std::memory_order_acquire);
        slots[index].store(nullptr, std::memory_order_release);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(pos));
    }
}

EngineContext::~EngineContext() {
    Clear();
}

void EngineContext::End() {
    EngineContext* ending = current.load(std::memory_order_acquire);
    if (!ending) return;
    ending->Clear();  // the slots go while their context is still the current one
    current.store(nullptr, std::memory_order_release);
    delete ending;
}

}  // namespace engine
