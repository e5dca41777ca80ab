#pragma once
// A headless engine for tests: a real Application whose frames the test steps explicitly
// (1/60 s each unless told otherwise). The scene "Test" is built by `build`.
// Every test begins with a fresh engine context and ends it, so no state of one test reaches
// the next (whatever a derived fixture sets in its SetUp lands in the context the engine
// takes over at StartEngine).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    // Builder of the test scene; set it before calling StartEngine.
    std::function<void(engine::Scene&)> build;
    std::unique_ptr<engine::Application> app;

    void StartEngine(engine::AppConfig config = {}) {
        config.headless = true;
        config.startScene = "Test";
        engine::SceneManager::Register(1000, "Test", [this](engine::Scene& s) {
            if (build) build(s);
        });
        app = std::make_unique<engine::Application>(config);
        ASSERT_TRUE(app->Start());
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

    void SetUp() override { engine::EngineContext::End(); }

    void TearDown() override {
        if (app) app->Finish();
        app.reset();
        engine::EngineContext::End();
    }
};

}  // namespace enginetest
