#pragma once
// The state of the engine's tweens: every tween's record in a slot that is reused once the
// tween has ended, the update list and the default ease. A member of the run's `EngineState`
// (src/engine/runtime/engine_state.h). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/assert.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_record.h"

namespace engine {

struct TweenState {
    Ease defaultEase = Ease::OutQuad;
    std::vector<std::unique_ptr<TweenRecord>> slots;  // records keep their address
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;       // top-level tweens in creation order
    std::vector<uint32_t> pendingFree;  // killed, freed once no callback or update runs
    int busy = 0;                       // Update or user callbacks on the stack

    TweenState();
    ~TweenState();
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // The tweens of the run. They live as long as the run's EngineState.
    static TweenState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline TweenState* current = nullptr;
};

}  // namespace engine
