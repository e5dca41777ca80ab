// A script presses the sample scene's button by name through the whole frame: scripted
// input, touches, the event system and the button's click.
#include <gtest/gtest.h>

#include "engine/core/report.h"
#include "engine/input/scripted_input_module.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_sample_scene.h"

namespace {

class ScriptedPressTest : public enginetest::EngineFixture {};

TEST_F(ScriptedPressTest, PressByNameClicksTheButtonOnce) {
    engine::Report::Clear();
    engine::ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.1 press PressMe\n0.3 press Nobody\n0.4 tap 10 10\n", error)) << error;
    engine::SceneManager::Register(1001, "UISample", [](engine::Scene& s) { engine::BuildUISampleScene(s); });
    engine::AppConfig config;
    config.headless = true;
    config.startScene = "UISample";
    app = std::make_unique<engine::Application>(config);
    app->AddModule(std::make_unique<engine::ScriptedInputModule>(std::move(script)));
    app->AddModule(std::make_unique<engine::RenderModule>());
    app->AddModule(std::make_unique<engine::UIModule>());
    ASSERT_TRUE(app->Start());
    engine::LogCapture capture;
    StepSeconds(0.6);
    EXPECT_EQ(engine::Report::Number("ui.sample.clicks"), 1.0);  // the tap at (10, 10) misses it
    EXPECT_TRUE(capture.Contains("Script: line 2: no active UI object named \"Nobody\" to press"));
    engine::Report::Clear();
}

}  // namespace
