#pragma once
// Frame time for everything that runs on the main thread. The Application advances it once a
// frame (measured in a window, a fixed 1/60 s headless); tests may drive it directly. `Time`
// is the front door onto the run's CoreState (engine/core/core_state.h): main thread only.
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
        const TimeState& s = S();
        return s.inFixedStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
    }
    static float unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { S().fixedDeltaTime = step; }
    static int64_t frameCount() { return S().frameCount; }
    // Scaled seconds since start (advances by deltaTime each frame).
    static double time() { return S().time; }
    static double unscaledTime() { return S().unscaledTime; }
    // Seconds since the app started; headless this is simulated time, so runs repeat.
    static double realtimeSinceStartup() { return S().unscaledTime; }
    static double timeSinceLevelLoad() {
        const TimeState& s = S();
        return s.time - s.levelLoadTime;
    }
    // True while fixed steps run (deltaTime then reads the fixed step).
    static bool inFixedTimeStep() { return S().inFixedStep; }

    // Driving (Application and tests).
    static void Reset();
    // Starts a new frame of `unscaledSeconds` (already clamped by the caller).
    static void AdvanceFrame(double unscaledSeconds);
    static void MarkLevelLoaded() {
        TimeState& s = S();
        s.levelLoadTime = s.time;
    }
    static void SetInFixedStep(bool inStep) { S().inFixedStep = inStep; }

  private:
    static TimeState& S();
};

}  // namespace engine
