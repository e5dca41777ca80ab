/*
 * Makes a newly built state the current one and clears it on destruction.
 */
#include "engine/physics/physics_state.h"

namespace engine {

PhysicsState::PhysicsState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

PhysicsState::~PhysicsState() {
    current = nullptr;
}

}  // namespace engine
