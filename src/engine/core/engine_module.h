#pragma once
// A piece of the engine that takes part in the frame (services, storage, tweens, input,
// physics, audio, rendering, the window). The Application calls the hooks at their places in
// the frame, module by module in the order they were added:
//   1 HandleEvent, PollEvents   2 FixedStep (after every component's FixedUpdate)
//   3 PointerEvents   5 AfterSequences (after the timed sequences resumed)
//   7 Render, then (after end-of-frame sequences) Present
// and Startup / OnSceneLoaded / BeforeFinish (at the end, before the report is written) /
// WriteReport / Shutdown around them.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/platform_event.h"

namespace engine {

class Scene;

class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void Startup() {}
    virtual void HandleEvent(const PlatformEvent& /*event*/) {}
    virtual void PollEvents() {}  // after the platform events of the frame were handed out
    virtual void FixedStep(float /*dt*/) {}
    virtual void PointerEvents() {}
    virtual void AfterSequences() {}
    virtual void Render() {}
    virtual void Present() {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual void BeforeFinish() {}
    virtual void WriteReport(nlohmann::json& /*report*/) {}
    virtual void Shutdown() {}
};

}  // namespace engine
