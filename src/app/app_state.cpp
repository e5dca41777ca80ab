/*
 * Registers the one live AppState on construction and clears that pointer on destruction.
 */
#include "app/app_state.h"

#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/animator_override_controller.h"

AppState::AppState() {
    JOY_ASSERT(!current, "a second app state while one lives");
    current = this;
}

AppState::~AppState() {
    current = nullptr;
}
