#pragma once
// A headless engine for tests: a real Application whose frames the test steps explicitly
// (1/60 s each unless told otherwise). The scene "Test" (or `sceneName`) is built by `build`.
// Every test begins with a fresh state of every layer and ends it, so no state of one test
// reaches the next: the fixture makes the engine's state (an EngineState, handed to the
// Application when the engine starts) and the layers' above it before the derived fixture's
// members, so whatever a derived fixture sets up before StartEngine (folders, preferences, a
// game-start choice) lands in the state the run uses, and goes with it at the end.
// Fixtures derived from this one call EngineFixture::SetUp first when they override it, add
// their engine modules in AddModules, make any Application of their own with NewApplication,
// and never keep lists of things to reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/layer_states.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_state.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
  private:
    // The state of the next run (or of a test that runs no Application), made first.
    std::unique_ptr<engine::EngineState> engineState = std::make_unique<engine::EngineState>();
    std::unique_ptr<LayerStates> layers = std::make_unique<LayerStates>();

  protected:
    // Builder of the test scene; set it before calling StartEngine.
    std::function<void(engine::Scene&)> build;
    std::string sceneName = "Test";
    static constexpr int kTestSceneIndex = 1000;  // the build index of the test scene
    std::unique_ptr<engine::Application> app;

    ~EngineFixture() override { EndRun(); }
    void SetUp() override {}
    void TearDown() override { StopEngine(); }

    // The engine modules of the run, in frame order (none by default: objects, scenes, time,
    // sequences and tweens run without any).
    virtual void AddModules(engine::Application& /*application*/) {}

    // An Application on the state set up so far (a test that assembles its own run). A test
    // that ended the previous one itself (app.reset()) gets a fresh state.
    std::unique_ptr<engine::Application> NewApplication(engine::AppConfig config) {
        if (!engineState) BeginRun();
        return std::make_unique<engine::Application>(std::move(config), std::move(engineState));
    }

    void StartEngine(engine::AppConfig config = {}) {
        ASSERT_FALSE(app) << "StopEngine ends the run before the next one starts";
        config.headless = true;
        config.startScene = sceneName;
        engine::SceneManager::Register(kTestSceneIndex, sceneName, [this](engine::Scene& s) {
            if (build) build(s);
        });
        app = NewApplication(config);
        AddModules(*app);
        ASSERT_TRUE(app->Start());
    }
    // Finishes the run and ends its state; the test may set up and start the engine again
    // on a fresh one.
    void StopEngine() {
        EndRun();
        BeginRun();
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

  private:
    // The layers' state goes before the engine's, which goes with the Application.
    void EndRun() {
        if (app) app->Finish();
        layers.reset();
        app.reset();
        engineState.reset();
    }
    void BeginRun() {
        layers.reset();
        engineState = std::make_unique<engine::EngineState>();
        layers = std::make_unique<LayerStates>();
    }
};

}  // namespace enginetest
