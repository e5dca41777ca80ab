/*
 * Keeps the run's frame clock: each advance moves scaled and unscaled time together, so a time
 * scale of 0 stops only the scaled one.
 */
#include "engine/core/time.h"

#include "engine/core/core_state.h"

namespace engine {

TimeState& Time::S() {
    return CoreState::Current().time;
}

void Time::Reset() {
    S() = TimeState{};
}

void Time::AdvanceFrame(double unscaledSeconds) {
    TimeState& state = S();
    state.unscaledDeltaTime = unscaledSeconds;
    state.deltaTime = unscaledSeconds * state.timeScale;
    state.unscaledTime += unscaledSeconds;
    state.time += state.deltaTime;
    ++state.frameCount;
}

}  // namespace engine
