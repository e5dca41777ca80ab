/*
 * Makes the one living Scene2DState reachable through Current() until it is destroyed.
 */
#include "engine/scene2d/scene2d_state.h"

namespace engine {

Scene2DState::Scene2DState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

Scene2DState::~Scene2DState() {
    current = nullptr;
}

}  // namespace engine
