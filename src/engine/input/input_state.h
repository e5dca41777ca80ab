#pragma once
// The state of the engine's input: this frame's touches, mouse and keys with the raw input
// queued for the next frame, and the run's object locator (how scripted presses find objects
// by name). A member of the run's `EngineState` (src/engine/runtime/engine_state.h). Main
// thread only.
#include "engine/core/assert.h"
#include "engine/input/input.h"

namespace engine {

class ObjectLocator;

struct InputState {
    Input::State input;
    const ObjectLocator* locator = nullptr;

    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // The input state of the run. It lives as long as the run's EngineState.
    static InputState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }
    static InputState* IfAny() { return current; }

  private:
    static inline InputState* current = nullptr;
};

}  // namespace engine
