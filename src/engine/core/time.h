#pragma once
// Frame time for everything that runs on the main thread. The Application advances it once a
// frame (measured in a window, a fixed 1/60 s headless); tests may drive it directly.
#include <cstdint>

namespace engine {

struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0, levelLoadTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside fixed steps this reads the fixed step, as FixedUpdate code expects.
    static float deltaTime() {
        return state.inFixedStep ? state.fixedDeltaTime : static_cast<float>(state.deltaTime);
    }
    static float unscaledDeltaTime() { return static_cast<float>(state.unscaledDeltaTime); }
    static float timeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return state.fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { state.fixedDeltaTime = step; }
    static int64_t frameCount() { return state.frameCount; }
    // Scaled seconds since start (advances by deltaTime each frame).
    static double time() { return state.time; }
    static double unscaledTime() { return state.unscaledTime; }
    // Seconds since the app started; headless this is simulated time, so runs repeat.
    static double realtimeSinceStartup() { return state.unscaledTime; }
    static double timeSinceLevelLoad() { return state.time - state.levelLoadTime; }
    // True while fixed steps run (deltaTime then reads the fixed step).
    static bool inFixedTimeStep() { return state.inFixedStep; }

    // Driving (Application and tests).
    static void Reset();
    // Starts a new frame of `unscaledSeconds` (already clamped by the caller).
    static void AdvanceFrame(double unscaledSeconds);
    static void MarkLevelLoaded() { state.levelLoadTime = state.time; }
    static void SetInFixedStep(bool inStep) { state.inFixedStep = inStep; }

private:
    static inline TimeState state;
};

}  // namespace engine
