// A game opens and is left through the veil over its scene: it opens from the opening sky the
// menu ended on and lifts, and before a replay or the way home it falls in the colour the next
// scene opens on, so that no frame cuts from the game's picture to a plain colour. At game over
// the counter's badge goes with its words, no empty badge is left.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/game_scene_builder.h"
#include "arcade/game_manager.h"
#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "presentation/world_display_debug.h"
#include "shell/scene_handover.h"
#include "support/screen_modules.h"

namespace {

class GameCurtainTest : public apptest::AppFixture {
  protected:
    void StartGame() {
        engine::PlayerPrefs::SetInt("Difficulty", 0);
        build = BuildGameScene;
        StartEngine();
        Step();
    }
    // The veil's colour, alpha 0 when it is not drawn at all.
    engine::Color Veil() {
        engine::GameObject* veil = Scene().Find("Curtain");
        if (!veil || !veil->activeInHierarchy()) return {0, 0, 0, 0};
        return veil->GetComponent<engine::UIImage>()->color;
    }
    static void ExpectRgb(engine::Color c, engine::Color expected) {
        EXPECT_NEAR(c.r, expected.r, 0.01f);
        EXPECT_NEAR(c.g, expected.g, 0.01f);
        EXPECT_NEAR(c.b, expected.b, 0.01f);
    }
};

TEST_F(GameCurtainTest, TheGameOpensFromTheOpeningSkyAndTheVeilLifts) {
    StartGame();
    const engine::Color first = Veil();
    EXPECT_GT(first.a, 0.9f) << "the first frame is the colour the menu ended on";
    ExpectRgb(first, WorldDisplayDebug::kOpeningSky);
    StepSeconds(0.5);
    EXPECT_EQ(Veil().a, 0.0f) << "lifted, and drawn no more";
    EXPECT_FALSE(Scene().Find("Curtain")) << "nothing left to draw";
}

TEST_F(GameCurtainTest, AReplayAndTheWayHomeLeaveBehindTheFallenVeil) {
    struct Way {
        const char* name;
        int index;
    };
    for (Way way : {Way{"replay", kTestSceneIndex}, Way{"home", 0}}) {
        SCOPED_TRACE(way.name);
        bool left = false;
        engine::SceneManager::Register(0, "MainMenu", [](engine::Scene&) {});
        StartGame();
        StepSeconds(1);
        int loads = 0;
        engine::SceneManager::sceneLoaded().Add([&loads](engine::Scene*) { ++loads; });
        GameManager::Instance->ChangeSceneBtn(way.index);
        GameManager::Instance->ChangeSceneBtn(
            way.index);  // a second tap while it falls counts for nothing
        engine::Color last{};
        for (int frame = 0; frame < 60 && !left; ++frame) {
            last = Veil();
            Step();
            left = loads > 0;
        }
        ASSERT_TRUE(left);
        StepSeconds(0.5);
        EXPECT_EQ(loads, 1);
        EXPECT_GT(last.a, 0.95f) << "the last frame of the game is the fallen veil";
        ExpectRgb(last, way.index == 0 ? MemoryBetweenScenes::GameSkyColor()
                                       : WorldDisplayDebug::kOpeningSky);
        TearDown();
        SetUp();
    }
}

TEST_F(GameCurtainTest, AtGameOverTheCounterAndItsBadgeFadeTogether) {
    StartGame();
    StepSeconds(6);  // the opening is over
    auto* badge = Scene().Find("ScoreBadge")->GetComponent<engine::UIImage>();
    EXPECT_EQ(badge->color.a, 1.0f);
    GameManager::Instance->TriggerGameOver();
    StepSeconds(1);
    EXPECT_EQ(Scene().Find("UnicornCount")->GetComponent<engine::Label>()->color.a, 0.0f);
    EXPECT_EQ(badge->color.a, 0.0f) << "an empty badge is left behind";
}

// From the menu the veil opens on the menu's last frame and slides it down and away; a way
// home taken during the slide lets the plain veil fall as usual, over the whole screen.
class GameCurtainFromMenuTest : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application, false);
    }
};

TEST_F(GameCurtainFromMenuTest, TheMenusPictureSlidesOffAndAWayHomeStillFallsAsAVeil) {
    engine::PlayerPrefs::SetInt("Difficulty", 0);
    engine::SceneManager::Register(0, "MainMenu", [](engine::Scene&) {});
    engine::SceneManager::Register(1, "CatchingGame", BuildGameScene);
    build = [](engine::Scene& s) {
        s.CreateGameObject("Camera")->AddComponent<engine::Camera>()->backgroundColor =
            engine::Color(0.9f, 0.3f, 0.6f, 1);
    };
    StartEngine();
    Step();
    SceneHandover::KeepLastFrame();
    engine::SceneManager::LoadScene(1);
    Step(2);  // loaded at the end of the first frame, started in the next
    engine::GameObject* veil = Scene().Find("Curtain");
    ASSERT_TRUE(veil);
    auto* image = veil->GetComponent<engine::UIImage>();
    auto* rect = veil->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(image->sprite) << "no picture of the menu";
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 1));
    StepSeconds(0.3);
    const float slid = rect->anchoredPosition().y;
    EXPECT_LT(slid, -0.3f * rect->rect().height) << "the picture is not sliding away";
    EXPECT_GT(slid, -rect->rect().height);

    GameManager::Instance->ChangeSceneBtn(0);  // home, during the slide
    StepSeconds(0.4);
    ASSERT_TRUE(veil->activeInHierarchy());
    EXPECT_FALSE(image->sprite) << "the veil falls plain";
    EXPECT_GT(image->color.a, 0.95f);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));
    // Its own rectangle again: the whole canvas and a little beyond, on every window shape.
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 1));
    EXPECT_GT(rect->sizeDelta().x, 0) << "the veil covers every window shape";
    EXPECT_GT(rect->sizeDelta().y, 0) << "the veil covers every window shape";
}

}  // namespace
