// The buttons of the games and of the page picker answer a press the way the menu's do: a
// sound and a dip, also on the paused game's panel, where game time stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "app/game_scene_builder.h"
#include "app/page_picker_scene.h"
#include "arcade/difficulty.h"
#include "arcade/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "shell/press_feedback.h"
#include "support/screen_modules.h"

namespace {

struct SceneCase {
    const char* name;
    void (*build)(engine::Scene&);
    int difficulty;
    std::vector<const char*> mustHave;
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneButtonsTest : public apptest::AppFixture,
                         public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneButtonsTest, EveryButtonAnswersAPressWithASoundAndADip) {
    const SceneCase& c = GetParam();
    engine::PlayerPrefs::SetInt("Difficulty", c.difficulty);
    build = c.build;
    StartEngine();
    Step();
    std::vector<engine::Button*> buttons;
    Scene().FindObjectsOfType(buttons, true);  // the pause panel's and the game-over panel's too
    std::vector<std::string> names;
    for (engine::Button* button : buttons) {
        names.push_back(button->gameObject()->name);
        const auto* feedback = button->GetComponent<PressFeedback>();
        ASSERT_NE(feedback, nullptr) << button->gameObject()->name;
        EXPECT_FALSE(feedback->soundName.empty()) << button->gameObject()->name;
    }
    for (const char* name : c.mustHave)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneButtonsTest,
    ::testing::Values(
        SceneCase{"CatchingGame",
                  BuildGameScene,
                  static_cast<int>(Difficulty::Easy),
                  {"PauseButton", "ResumeButton", "PauseHomeButton", "ReplayButton", "HomeButton"}},
        SceneCase{"InvasionGame",
                  BuildGameScene,
                  static_cast<int>(Difficulty::Hard),
                  {"PauseButton", "ResumeButton", "PauseHomeButton", "ReplayButton", "HomeButton"}},
        SceneCase{"PagePicker", BuildPagePickerScene, 0, {"Home"}}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

// While the game is paused (time scale 0, every running tween paused) the resume button still
// dips under the finger and springs back.
class PausedPressTest : public apptest::AppFixture {};

TEST_F(PausedPressTest, TheResumeButtonDipsWhileTheGameIsPaused) {
    engine::PlayerPrefs::SetInt("Difficulty", 0);
    build = BuildGameScene;
    StartEngine();
    Step();
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    GameManager::Instance->PauseGame();
    StepSeconds(1.0);
    engine::GameObject* resume = Scene().Find("ResumeButton");
    ASSERT_NE(resume, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(resume->transform());
    auto* feedback = resume->GetComponent<PressFeedback>();
    ASSERT_NE(feedback, nullptr);
    const glm::vec2 rest = rect->anchoredPosition();
    engine::PointerEventData press;
    feedback->OnPointerDown(press);
    StepSeconds(0.2);
    EXPECT_LT(rect->anchoredPosition().y, rest.y - feedback->depth * 0.9f) << "no dip while paused";
    feedback->OnPointerUp(press);
    StepSeconds(0.5);
    EXPECT_NEAR(rect->anchoredPosition().y, rest.y, 0.01f);
}

// The paused panel hides the game's words wholly or not at all: no label of the HUD peeks out
// half covered at its sides.
class PausedPanelTest : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application, false);
    }
};

TEST_F(PausedPanelTest, ItCoversEachWordOfTheHudWhollyOrNotAtAll) {
    engine::PlayerPrefs::SetInt("Difficulty", 0);
    build = BuildGameScene;
    StartEngine();
    StepSeconds(6);  // the opening is over, the HUD is up
    GameManager::Instance->PauseGame();
    StepSeconds(1.0);
    auto corners = [&](const char* name) {
        auto* rect = dynamic_cast<engine::RectTransform*>(Scene().Find(name)->transform());
        glm::vec3 c[4];
        rect->GetWorldCorners(c);
        return std::pair<glm::vec2, glm::vec2>{glm::vec2(c[0]), glm::vec2(c[2])};
    };
    const auto [panelMin, panelMax] = corners("PanelColour");
    for (const char* name : {"GoalText", "UnicornCount", "ScoreBadge", "Life0", "Life2"}) {
        SCOPED_TRACE(name);
        const auto [lo, hi] = corners(name);
        const bool inside =
            lo.x >= panelMin.x && lo.y >= panelMin.y && hi.x <= panelMax.x && hi.y <= panelMax.y;
        const bool apart =
            hi.x <= panelMin.x || lo.x >= panelMax.x || hi.y <= panelMin.y || lo.y >= panelMax.y;
        EXPECT_TRUE(inside || apart)
            << "x " << lo.x << ".." << hi.x << " y " << lo.y << ".." << hi.y << " panel x "
            << panelMin.x << ".." << panelMax.x << " y " << panelMin.y << ".." << panelMax.y;
    }
}

}  // namespace
