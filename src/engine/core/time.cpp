#include "engine/core/time.h"

namespace engine {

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
