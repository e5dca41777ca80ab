// The assembled menu: every control answers a press with a sound and a dip, the test buttons
// exist only when asked for, and the pieces that must wait (the gate, the popup, the speed
// options, the character panel) start out of the way; the coloring book's button turns the sky
// to the page picker's colour before the picker opens.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/game_start.h"
#include "app/menu_scene.h"
#include "app/page_picker_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/long_click_button.h"
#include "shell/menu_scene_manager.h"
#include "shell/press_feedback.h"

namespace {

class MenuSceneTest : public apptest::AppFixture {
protected:
    void StartMenu(bool debugButtons) {
        GameStartChoice choice;
        choice.debugButtons = debugButtons;
        GameStart::SetChoice(choice);
        build = BuildMenuScene;
        StartEngine();
        Step();
    }
    std::vector<engine::GameObject*> Controls() {
        std::vector<engine::GameObject*> found;
        engine::SceneManager::ForEachActiveComponent([&](engine::Component* c) {
            if (dynamic_cast<engine::Button*>(c) || dynamic_cast<LongClickButton*>(c)) found.push_back(c->gameObject());
        });
        return found;
    }
};

TEST_F(MenuSceneTest, TheTestButtonsExistOnlyWhenAskedFor) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        StartMenu(debug);
        EXPECT_EQ(Scene().Find("DebugClear") != nullptr, debug);
        EXPECT_EQ(Scene().Find("DebugUnlock") != nullptr, debug);
        TearDown();
        SetUp();
    }
}

TEST_F(MenuSceneTest, EveryButtonAnswersAPressWithASoundAndADip) {
    StartMenu(true);
    int buttons = 0;
    for (engine::GameObject* go : Controls()) {
        const auto* button = go->GetComponent<engine::Button>();
        // The dimmed backgrounds close their panel on a tap beside it; they are not buttons.
        if (button && button->transition == engine::Selectable::Transition::None) continue;
        ++buttons;
        const auto* feedback = go->GetComponent<PressFeedback>();
        ASSERT_NE(feedback, nullptr) << go->name;
        EXPECT_FALSE(feedback->soundName.empty()) << go->name;
    }
    EXPECT_GE(buttons, 6);  // at least the play button, the character button and the corner button are live
}

TEST_F(MenuSceneTest, WhatWaitsForATapStartsOutOfTheWay) {
    StartMenu(false);
    EXPECT_EQ(Scene().Find("ParentalGate"), nullptr) << "inactive until the corner button is held";
    EXPECT_EQ(Scene().Find("SisterPopup"), nullptr);
    EXPECT_EQ(Scene().Find("GateGo"), nullptr);
    for (const char* option : {"CatchRegularButton", "InvasionRegularButton", "CatchFastButton", "InvasionFastButton"}) {
        auto* rect = dynamic_cast<engine::RectTransform*>(Scene().Find(option)->transform());
        ASSERT_NE(rect, nullptr) << option;
        EXPECT_EQ(rect->sizeDelta(), glm::vec2(0, 0)) << option;
    }
    auto* group = Scene().Find("CharacterPanel")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    auto* menu = Scene().Find("MenuSceneManager")->GetComponent<MenuSceneManager>();
    EXPECT_EQ(menu->channelUrl.rfind("https://", 0), 0u) << "from the data folder's settings";
}

TEST_F(MenuSceneTest, TheColoringBookTurnsTheSkyToThePickersColourBeforeItOpens) {
    engine::SceneManager::Register(kPagePickerSceneIndex, std::string(kPagePickerSceneName), [](engine::Scene&) {});
    StartMenu(false);
    StepSeconds(3);
    Scene().Find("ColoringBookButton")->GetComponent<engine::Button>()->Press();
    engine::Color last;
    for (int frame = 0; frame < 10 * 60 && Scene().name() != kPagePickerSceneName; ++frame) {
        last = engine::Camera::main()->backgroundColor;
        Step();
    }
    ASSERT_EQ(Scene().name(), kPagePickerSceneName);
    // The last frame of the menu shows the colour the picker opens with: no blue before the lilac.
    EXPECT_NEAR(last.r, kPagePickerBackground.r, 0.01f);
    EXPECT_NEAR(last.g, kPagePickerBackground.g, 0.01f);
    EXPECT_NEAR(last.b, kPagePickerBackground.b, 0.01f);
}

}  // namespace
