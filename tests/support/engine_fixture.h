#pragma once
// A headless engine for tests: a real Application whose frames the test steps explicitly
// (1/60 s each unless told otherwise). The scene "Test" (or `sceneName`) is built by `build`.
// Every test begins with a fresh engine context and ends it, so no state of one test reaches
// the next: whatever a derived fixture sets up before StartEngine (folders, preferences, a
// game-start choice) lands in the context the engine takes over, and goes with it at the end.
// Fixtures derived from this one call EngineFixture::SetUp first when they override it, add
// their engine modules in AddModules, and never keep lists of things to reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
  protected:
    // Builder of the test scene; set it before calling StartEngine.
    std::function<void(engine::Scene&)> build;
    std::string sceneName = "Test";
    static constexpr int kTestSceneIndex = 1000;  // the build index of the test scene
    std::unique_ptr<engine::Application> app;

    // Ended here, before the derived fixture's members are made, so that what they set up
    // lands in the test's own context.
    EngineFixture() { engine::EngineContext::End(); }
    void SetUp() override {}
    void TearDown() override { StopEngine(); }

    // The engine modules of the run, in frame order (none by default: objects, scenes, time,
    // sequences and tweens run without any).
    virtual void AddModules(engine::Application& /*application*/) {}

    void StartEngine(engine::AppConfig config = {}) {
        config.headless = true;
        config.startScene = sceneName;
        engine::SceneManager::Register(kTestSceneIndex, sceneName, [this](engine::Scene& s) {
            if (build) build(s);
        });
        app = std::make_unique<engine::Application>(config);
        AddModules(*app);
        ASSERT_TRUE(app->Start());
    }
    // Finishes the run and ends its context; the test may start the engine again.
    void StopEngine() {
        if (app) app->Finish();
        app.reset();
        engine::EngineContext::End();
    }

    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) app->Frame(dt);
    }
    // Steps until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60.0) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        Step(frames, dt);
    }

    engine::Scene& Scene() { return *engine::SceneManager::GetActiveScene(); }
};

}  // namespace enginetest
