#include "engine/core/engine_context.h"

namespace engine {

size_t EngineContext::NextIndex() {
    static size_t next = 0;  // numbers types, never state of a run
    return next++;
}

void EngineContext::Begin() { current = new EngineContext(); }

void EngineContext::Clear() {
    // Newest first. A slot is deleted while its table entry still points at it, so its own
    // destructor reaches itself rather than a new empty copy; slots made meanwhile (by a
    // destructor touching state already gone) are appended and go in their turn.
    while (!order.empty()) {
        const size_t pos = order.size() - 1;
        const size_t index = order[pos];
        delete slots[index].get();
        slots[index].release();
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(pos));
    }
}

EngineContext::~EngineContext() { Clear(); }

void EngineContext::End() {
    if (!current) return;
    current->Clear();  // the slots go while their context is still the current one
    delete current;
    current = nullptr;
}

}  // namespace engine
