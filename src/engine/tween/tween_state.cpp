#include "engine/tween/tween_state.h"

namespace engine {

TweenState::TweenState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

// The records go while the state is still current: their closures' destructors may call back
// into the tweens, which then find the records already gone.
TweenState::~TweenState() {
    {
        std::vector<std::unique_ptr<TweenRecord>> gone = std::move(slots);
        slots.clear();
        freeSlots.clear();
        active.clear();
        pendingFree.clear();
    }
    current = nullptr;
}

}  // namespace engine
