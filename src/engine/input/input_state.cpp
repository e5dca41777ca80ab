/*
 * Constructing an InputState makes it the current one; destroying it clears that.
 */
#include "engine/input/input_state.h"

namespace engine {

InputState::InputState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

InputState::~InputState() {
    current = nullptr;
}

}  // namespace engine
