// A module is handed the modules it uses; a run assembled without one of them stops at its
// start and says which, instead of running with a part that silently does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/input/object_locator.h"
#include "engine/input/scripted_input.h"
#include "engine/input/scripted_input_module.h"
#include "engine/platform/window_module.h"
#include "engine/scene2d/render_module.h"
#include "engine/ui/ui_module.h"
#include "support/engine_fixture.h"

namespace {

class ModuleUsesTest : public enginetest::EngineFixture {
  protected:
    // Builds an application with a single module, picked by which in the order of the cases table
    // below. That module is given a RenderModule that is never added to the application, which is
    // the fault the start has to find.
    void Assemble(engine::RenderModule& elsewhere, int which) {
        engine::AppConfig config;
        config.headless = true;
        config.startScene = sceneName;
        // The start scene exists and is empty, so the start cannot fail for want of a scene.
        engine::SceneManager::Register(kTestSceneIndex, sceneName, [](engine::Scene&) {});
        app = NewApplication(config);
        if (which == 0) app->AddModule(std::make_unique<engine::UIModule>(elsewhere));
        if (which == 1)
            app->AddModule(std::make_unique<engine::ScriptedInputModule>(engine::ScriptedInput{},
                                                                         *app, elsewhere));
        if (which == 2) app->AddModule(std::make_unique<engine::WindowModule>(*app, elsewhere));
    }
};

TEST_F(ModuleUsesTest, AModuleWhoseRenderModuleTheRunLacksStopsTheStart) {
    struct Case {
        const char* module;
        const char* what;
    };
    const Case cases[] = {
        {"engine::UIModule", "the frames the canvases are drawn on"},
        {"engine::ScriptedInputModule", "the frames the script's screenshots are taken of"},
        {"engine::WindowModule", "the frames the window shows"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].module);
        // Declared before the application is assembled because the module is handed a reference to
        // it. StopEngine at the end of the loop body takes the application down while this object
        // still exists.
        engine::RenderModule notInTheRun;
        engine::LogCapture log;
        Assemble(notInTheRun, i);
        EXPECT_FALSE(app->Start());
        // The message names the module that lacks its partner and what it needed it for, so the
        // two texts in each row belong together.
        EXPECT_TRUE(log.Contains(std::string("Application: ") + cases[i].module +
                                 " uses a module this run does not have (" + cases[i].what + ")"))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        // A refused start also asks to quit and leaves no active scene and no object locator
        // behind.
        EXPECT_TRUE(app->QuitRequested());
        EXPECT_EQ(engine::SceneManager::GetActiveScene(), nullptr) << "nothing started";
        EXPECT_EQ(engine::ObjectLocator::Current(), nullptr);
        StopEngine();
    }
}

}  // namespace
