/*
 * The constructor publishes the live state for Current() and the destructor withdraws it, so two
 * must not overlap.
 */
#include "engine/ui/ui_state.h"

#include "engine/text/font.h"

namespace engine {

UIState::UIState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

UIState::~UIState() {
    current = nullptr;
}

}  // namespace engine
