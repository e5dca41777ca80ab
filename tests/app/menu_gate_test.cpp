// The parental gate of the assembled menu, played through real touches: a child who taps the
// pad at random for half an hour (holding the corner button again whenever the gate closes)
// never gets into the parents' corner (nor opens the channel link), and a grown-up who reads the
// question gets through at the first try, in either mode.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/menu_scene.h"
#include "app/menu_settings.h"
#include "app/parents_corner_scene.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/services/web_browser.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_locator.h"
#include "engine/ui/ui_module.h"
#include "shell/gate_manager.h"

namespace {

using engine::Input;
using engine::TouchPhase;

class MenuGateTest : public apptest::AppFixture {
  protected:
    GateManager* gate = nullptr;
    int finger = 1;

    void AddModules(engine::Application& application) override {
        application.AddModule(std::make_unique<engine::InputModule>());
        application.AddModule(std::make_unique<engine::UIModule>(engine::UIModule::kEventsOnly));
        application.AddModule(std::make_unique<engine::AudioModule>(true));
    }
    void StartMenu() {
        engine::WebBrowser::SetHeadless(true);
        engine::WebBrowser::ClearOpenedUrls();
        build = BuildMenuScene;
        engine::SceneManager::Register(kParentsCornerSceneIndex,
                                       std::string(kParentsCornerSceneName),
                                       BuildParentsCornerScene);
        engine::AppConfig config;
        config.seed = 19;
        StartEngine(config);
        Step();
        gate = engine::FindObjectOfType<GateManager>(true);
        ASSERT_NE(gate, nullptr);
        ASSERT_FALSE(gate->url.empty()) << "the built data folder's settings name an address";
    }
    bool Open() const { return gate->gameObject()->activeSelf(); }
    glm::vec2 CentreOf(const std::string& name) {
        glm::vec2 p{0};
        engine::GameObject* object = Scene().Find(name);
        EXPECT_TRUE(object && engine::UILocator::Centre(*object, p)) << name;
        return p;
    }
    void Tap(glm::vec2 p) {
        Input::InjectTouch(finger, p, TouchPhase::Began);
        Input::InjectTouch(finger, p, TouchPhase::Ended);
        ++finger;
        Step();
    }
    void Press(const std::string& name) {
        Tap(CentreOf(name));
        StepSeconds(0.15);
    }
    // The corner button, held as a child holds it: a little over its hold time.
    void HoldCorner(glm::vec2 jitter = {0, 0}) {
        const glm::vec2 p = CentreOf("GrownUpsButton") + jitter;
        Input::InjectTouch(finger, p, TouchPhase::Began);
        Step();
        StepSeconds(2.7);
        Input::InjectTouch(finger, p, TouchPhase::Ended);
        ++finger;
        Step();
        StepSeconds(0.6);  // the gate pops in
    }
    int Figure(const char* name) { return static_cast<int>(engine::Report::Number(name)); }
};

TEST_F(MenuGateTest, AChildTappingAtRandomForHalfAnHourNeverGetsThrough) {
    StartMenu();
    // Where a child's finger lands on an open gate: mostly on the keys and the big tick, now
    // and then beside them or on the close button.
    std::vector<std::pair<std::string, int>> targets = {
        {"GateGo", 6}, {"GateDelete", 1}, {"GateClose", 1}};
    for (int d = 0; d <= 9; ++d) targets.push_back({"GateKey" + std::to_string(d), 2});
    int weights = 0;
    for (const auto& t : targets) weights += t.second;
    const double end = engine::Time::unscaledTime() + 30 * 60;
    int taps = 0, holds = 0;
    while (engine::Time::unscaledTime() < end) {
        if (!Open()) {
            const glm::vec2 jitter{engine::Random::Range(-20.0f, 20.0f),
                                   engine::Random::Range(-20.0f, 20.0f)};
            HoldCorner(jitter);
            ++holds;
            continue;
        }
        glm::vec2 p;
        if (engine::Random::value() < 0.1f) {
            p = {engine::Random::Range(300.0f, 980.0f), engine::Random::Range(150.0f, 570.0f)};
        } else {
            int pick = engine::Random::Range(0, weights);
            size_t i = 0;
            while (pick >= targets[i].second) pick -= targets[i++].second;
            engine::GameObject* object = Scene().Find(targets[i].first);
            if (!object || !object->activeInHierarchy()) {
                StepSeconds(0.3);  // the gate rests: nothing to aim at but the moon
                continue;
            }
            p = CentreOf(targets[i].first) + glm::vec2(engine::Random::Range(-25.0f, 25.0f),
                                                       engine::Random::Range(-25.0f, 25.0f));
        }
        Tap(p);
        ++taps;
        StepSeconds(engine::Random::Range(0.15f, 0.5f));
    }
    EXPECT_TRUE(engine::WebBrowser::OpenedUrls().empty());
    EXPECT_EQ(Figure("gatePasses"), 0);
    EXPECT_EQ(Scene().name(), "Test") << "still the menu";
    // The half hour was really played: many answers given, the gate resting most of the time.
    EXPECT_GT(taps, 800);
    EXPECT_GT(Figure("gateWrongAnswers"), 60);
    EXPECT_GT(Figure("gateRests"), 20);
    EXPECT_GT(holds, 20);
    std::ostringstream what;
    what << taps << " taps, " << holds << " holds, " << Figure("gateWrongAnswers")
         << " wrong answers, " << Figure("gateRests") << " rests";
    RecordProperty("child", what.str());
}

// A grown-up reads the question and types the answer: the parents' corner opens at the first
// try (the menu slides away to it), and the link is one of its two choices.
TEST_F(MenuGateTest, AGrownUpGetsThroughAtTheFirstTryInEitherMode) {
    for (const bool math : {true, false}) {
        SCOPED_TRACE(math);
        StartMenu();
        gate->mathEqu = math;
        HoldCorner();
        ASSERT_TRUE(Open());
        const std::string question = gate->codeDisplay->text;
        std::string answer;
        std::istringstream words(question);
        if (math) {
            int a = 0, b = 0;
            char x = 0;
            words >> a >> x >> b;
            answer = std::to_string(a * b);
        } else {
            static const std::vector<std::string> kDigits = {
                "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
            for (std::string w; words >> w;)
                for (size_t d = 0; d < kDigits.size(); ++d)
                    if (kDigits[d] == w) answer += std::to_string(d);
        }
        ASSERT_EQ(answer.size(), math ? 3u : 4u) << question;
        for (char d : answer) Press(std::string("GateKey") + d);
        Press("GateGo");
        EXPECT_EQ(Figure("gateWrongAnswers"), 0);
        EXPECT_EQ(Figure("gatePasses"), 1);
        StepSeconds(0.6);
        EXPECT_FALSE(Open()) << "the gate closes behind the grown-up";
        StepSeconds(1.5);
        ASSERT_EQ(Scene().name(), kParentsCornerSceneName) << question;
        Press("ChannelChoice");
        EXPECT_EQ(engine::WebBrowser::OpenedUrls(),
                  std::vector<std::string>{MenuSettings::Load().channelUrl});
        StopEngine();
    }
}

}  // namespace
