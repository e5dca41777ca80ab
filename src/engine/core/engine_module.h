#pragma once
// A piece of the engine that takes part in the frame (services, storage, tweens, input,
// physics, audio, rendering, the window). The Application calls the hooks at their places in
// the frame, module by module in the order they were added:
//   1 HandleEvent, PollEvents   2 FixedStep (after every component's FixedUpdate)
//   3 PointerEvents   5 AfterSequences (after the timed sequences resumed)
//   7 Render, then (after end-of-frame sequences) Present
// and Startup / OnSceneLoaded / BeforeFinish (at the end, before the report is written) /
// WriteReport / Shutdown around them.
//
// A module that uses another is handed it when it is made (a reference in its constructor)
// and names it in Uses(); it never looks another module up. The Application checks at start-up
// that every module used runs in it, and fails the start with a log line when one does not.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/platform_event.h"

namespace engine {

class Scene;

class EngineModule {
  public:
    // A module this one was handed, and what it is to it ("the frames to draw on").
    struct Use {
        const EngineModule* module;
        const char* what;
    };

    virtual ~EngineModule() = default;
    virtual std::vector<Use> Uses() const { return {}; }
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
