// The assembled menu: every control answers a press with a sound and a dip, the test buttons
// exist only when asked for, and the pieces that must wait (the gate, the popup, the speed
// options, the character panel) start out of the way; the coloring book's button turns the sky
// to the page picker's colour before the picker opens.
#include "app/menu_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/game_start.h"
#include "app/page_picker_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/long_click_button.h"
#include "shell/menu_scene_manager.h"
#include "shell/press_feedback.h"
#include "shell/unicorn_select.h"

namespace {

class MenuSceneTest : public apptest::AppFixture {
  protected:
    void StartMenu(bool debugButtons, int width = 1280, int height = 720) {
        GameStartChoice choice;
        choice.debugButtons = debugButtons;
        GameStart::SetChoice(choice);
        build = BuildMenuScene;
        engine::AppConfig config;
        config.width = width;
        config.height = height;
        StartEngine(config);
        Step();
    }
    std::vector<engine::GameObject*> Controls() {
        std::vector<engine::GameObject*> found;
        engine::SceneManager::ForEachActiveComponent([&](engine::Component* c) {
            if (dynamic_cast<engine::Button*>(c) || dynamic_cast<LongClickButton*>(c))
                found.push_back(c->gameObject());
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
    EXPECT_GE(buttons,
              6);  // at least the play button, the character button and the corner button are live
}

// The dimmed backgrounds close their panel on a tap beside it; that tap sounds too.
TEST_F(MenuSceneTest, ATapBesideAPanelClosesItWithASound) {
    StartMenu(false);
    std::vector<engine::Button*> buttons;
    Scene().FindObjectsOfType(buttons, true);
    int sounds = 0;
    const int observer = engine::Log::AddObserver([&sounds](const engine::LogLine& line) {
        if (line.text.find("play ButtonTap") != std::string::npos) ++sounds;
    });
    int beside = 0;
    for (engine::Button* button : buttons) {
        if (button->transition != engine::Selectable::Transition::None) continue;
        SCOPED_TRACE(button->gameObject()->name);
        ++beside;
        const int before = sounds;
        button->onClick.Invoke();
        EXPECT_EQ(sounds, before + 1);
    }
    engine::Log::RemoveObserver(observer);
    EXPECT_EQ(beside, 3) << "the character panel, the sister's popup and the celebration";
}

TEST_F(MenuSceneTest, WhatWaitsForATapStartsOutOfTheWay) {
    StartMenu(false);
    EXPECT_EQ(Scene().Find("ParentalGate"), nullptr) << "inactive until the corner button is held";
    EXPECT_EQ(Scene().Find("SisterPopup"), nullptr);
    EXPECT_EQ(Scene().Find("GateGo"), nullptr);
    for (const char* option :
         {"CatchRegularButton", "InvasionRegularButton", "CatchFastButton", "InvasionFastButton"}) {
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

// The golden ring marks the chosen character: while the panel fades in and out, and while its
// choice pops in and shrinks away, it is exactly as big as that choice, never a ring on its own.
TEST_F(MenuSceneTest, TheChoiceRingGrowsAndShrinksWithItsChoice) {
    StartMenu(false);
    auto* select = Scene().Find("CharacterPanel")->GetComponent<UnicornSelect>();
    engine::Transform* ring = Scene().Find("ChoiceHighlight")->transform();
    engine::Transform* zimmi = Scene().Find("ZimmiChoice")->transform();
    EXPECT_EQ(ring->LocalScale().x, 0.0f) << "the closed panel shows no ring";
    for (const char* phase : {"show", "hide"}) {
        SCOPED_TRACE(phase);
        select->TransitionOut();
        bool sawBetween = false;
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            const float choice = zimmi->LocalScale().x;
            sawBetween = sawBetween || (choice > 0.05f && choice < 0.95f);
            ASSERT_NEAR(ring->LocalScale().x, choice, 1e-4f) << "frame " << frame;
        }
        EXPECT_TRUE(sawBetween) << "the choice popped without a visible step";
    }
    EXPECT_EQ(ring->LocalScale().x, 0.0f);
}

TEST_F(MenuSceneTest, TheColoringBookTurnsTheSkyToThePickersColourBeforeItOpens) {
    engine::SceneManager::Register(kPagePickerSceneIndex, std::string(kPagePickerSceneName),
                                   [](engine::Scene&) {});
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

// At every window shape the whole button layer shows (no button cut at 4:3 or in a portrait
// window), the slide-out takes the sheets wholly out of that view, and the confetti starts
// above its top edge across its width.
TEST_F(MenuSceneTest, EveryWindowShapeShowsEveryButtonAndTheSlideLeavesItsView) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1280, 720}, Shape{1024, 768}, Shape{500, 700}, Shape{1280, 400}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        StartMenu(false, shape.width, shape.height);
        auto* camera = Scene().Find("Main Camera")->GetComponent<engine::Camera>();
        const float halfHeight = camera->orthographicSize,
                    halfWidth = halfHeight * camera->aspect();
        for (const char* name :
             {"PlayButton", "CharacterButton", "ColoringBookButton", "GrownUpsButton"}) {
            auto* rect = dynamic_cast<engine::RectTransform*>(Scene().Find(name)->transform());
            ASSERT_NE(rect, nullptr) << name;
            glm::vec3 corners[4];
            rect->GetWorldCorners(corners);
            for (const glm::vec3& c : corners) {
                EXPECT_LE(std::abs(c.x - camera->transform()->Position().x), halfWidth) << name;
                EXPECT_LE(std::abs(c.y - camera->transform()->Position().y), halfHeight) << name;
            }
        }
        auto* menu = Scene().Find("MenuSceneManager")->GetComponent<MenuSceneManager>();
        EXPECT_LT(menu->cameraTargetY + 3.0f, camera->transform()->Position().y - halfHeight)
            << "the sheets' top edge, slid away, is below the view";
        const auto* confetti = Scene().Find("Confetti")->GetComponent<engine::ParticleSystem>();
        EXPECT_GT(confetti->transform()->Position().y, halfHeight);
        EXPECT_GE(confetti->shape.boxSize.x, 2 * halfWidth);
        TearDown();
        SetUp();
    }
}

}  // namespace
