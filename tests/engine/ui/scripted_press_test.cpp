// A script presses UI objects by name through the whole frame: scripted input, the real
// raycast, touches, the event system and the click. A press no child's tap could make (off
// the screen, under something else, of nothing) fails the run.
#include <gtest/gtest.h>

#include "engine/core/report.h"
#include "engine/input/scripted_input_module.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_sample_scene.h"

namespace {

class ScriptedPressTest : public enginetest::EngineFixture {
  protected:
    // Runs `script` over `scene` at 1920 x 1080 for at most 2 s (`everyFrame` after each
    // frame); the exit code of the run.
    int RunScript(const std::string& script, const std::string& sceneName,
                  std::function<void(engine::Scene&)> scene,
                  std::function<void()> everyFrame = {}) {
        engine::ScriptedInput input;
        std::string error;
        EXPECT_TRUE(input.Parse(script, error)) << error;
        engine::SceneManager::Register(1001, sceneName, std::move(scene));
        engine::AppConfig config;
        config.headless = true;
        config.startScene = sceneName;
        config.seconds = 2;
        config.width = 1920;
        config.height = 1080;
        app = NewApplication(config);
        auto frames = std::make_unique<engine::RenderModule>();
        app->AddModule(
            std::make_unique<engine::ScriptedInputModule>(std::move(input), *app, *frames));
        app->AddModule(std::make_unique<engine::UIModule>(*frames));
        app->AddModule(std::move(frames));
        app->afterFrame = everyFrame;
        const int rc = app->Run();
        StopEngine();
        return rc;
    }
};

TEST_F(ScriptedPressTest, PressByNameClicksTheButtonOnce) {
    engine::LogCapture capture;
    double clicks = 0;
    EXPECT_EQ(
        RunScript("0.1 press PressMe\n0.4 tap 10 10\n", "UISample", engine::BuildUISampleScene,
                  [&] { clicks = engine::Report::Number("ui.sample.clicks"); }),
        0);
    EXPECT_EQ(clicks, 1.0);  // the tap at (10, 10) misses it
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ScriptedPressTest, APressThatATapWouldNotReachFailsTheRun) {
    std::vector<std::string> events;
    // 1920 x 1080 layout on a 1920 x 1080 screen: layout units are pixels.
    auto scene = [&events](engine::Scene& s) {
        s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::RectTransform* canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        auto image = [&](const char* name, float x, float y, float size,
                         engine::Transform* parent) {
            engine::RectTransform* rt = engine::CreateUIObject(name, parent);
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            rt->SetAnchoredPosition({x, y});
            rt->SetSizeDelta({size, size});
            rt->gameObject()->AddComponent<engine::UIImage>();
            rt->gameObject()->AddComponent<uitest::Recorder>()->log = &events;
            return rt;
        };
        engine::RectTransform* open = image("Open", 100, 100, 200, canvas);
        image("Label", 50, 50, 100, open);  // inside the button, over its centre
        image("Covered", 600, 100, 200, canvas);
        image("Cover", 500, 0, 400, canvas);  // drawn later, so on top
        image("Offscreen", 2000, 100, 200, canvas);
        image("Hidden", 1000, 100, 200, canvas)->gameObject()->SetActive(false);
    };
    struct Case {
        const char* name;
        int exitCode;
        std::vector<std::string> events;  // of the objects under the tap
    };
    const Case cases[] = {
        {"Open", 0, {"Label:down[0]", "Label:up[0]", "Label:click[0]"}},
        {"Covered", 1, {}},
        {"Offscreen", 1, {}},
        {"Hidden", 1, {}},
        {"Nobody", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        engine::LogCapture capture;
        EXPECT_EQ(RunScript(std::string("0.1 press ") + c.name + "\n", "Targets", scene),
                  c.exitCode);
        EXPECT_EQ(events, c.events);
        const std::vector<std::string> errors =
            c.exitCode == 0 ? std::vector<std::string>{}
                            : std::vector<std::string>{std::string("joyburrow: script line 1: ") +
                                                       c.name + " is not reachable"};
        EXPECT_EQ(capture.Texts(engine::LogLevel::Error), errors);
    }
}

}  // namespace
