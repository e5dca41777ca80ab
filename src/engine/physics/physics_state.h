#pragma once
// The state of the engine's physics that outlives one scene's world: the gravity new worlds
// start with and the bodies and colliders whose world went with their scene while they live
// on (they join the next world). A member of the run's `EngineState`
// (src/engine/runtime/engine_state.h). Main thread only.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

class Component;

struct PhysicsState {
    glm::vec2 gravity{0.0f, -9.81f};
    std::vector<Component*> orphans;

    PhysicsState();
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;

    // The physics state of the run. It lives as long as the run's EngineState.
    static PhysicsState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline PhysicsState* current = nullptr;
};

}  // namespace engine
