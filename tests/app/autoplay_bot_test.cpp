// The game bot keeps playing: a lost game is followed, once its game-over screen has been up a
// moment, by a tap on the replay button, in both game kinds; the game-over screen's large
// picture goes with the lost game's scene.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/game_scene_builder.h"
#include "app/game_start.h"
#include "arcade/difficulty.h"
#include "arcade/game_manager.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "presentation/level_transition.h"

namespace {

// Runs the complete game scene without a window, with the bot's modules added, and moves it on in
// frames of 1/60 s. Scene loads are read from a figure in the engine's report, so a replay shows
// as that figure going from 1 to 2.
class AutoplayBotTest : public apptest::AppFixture {
  protected:
    // Call it after SetUp: the difficulty goes into the preference store that SetUp has just
    // pointed at the fresh folder.
    void StartGame(Difficulty kind) {
        engine::PlayerPrefs::SetInt("Difficulty", static_cast<int>(kind));
        GameStart::SetChoice({"Regular", "", true});
        engine::SceneManager::Register(1, "GameScene", [](engine::Scene& s) { BuildGameScene(s); });
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "GameScene";
        config.seed = 4;
        app = NewApplication(config);
        AddRunModules(*app, true);
        ASSERT_TRUE(app->Start());
    }
    // Takes a point on the clock, not a duration: StepUntil(8) followed by StepUntil(10.5) plays
    // 2.5 s. The 1e-9 absorbs the rounding of many added sixtieths, which could otherwise cost an
    // extra frame.
    void StepUntil(double seconds) {
        while (engine::Time::unscaledTime() + 1e-9 < seconds) app->Frame(1.0 / 60.0);
    }
    static double Loads() { return engine::Report::Number("gameSceneLoads"); }
};

TEST_F(AutoplayBotTest, ALostGameIsPlayedAgainThroughTheReplayButton) {
    for (Difficulty kind : {Difficulty::Easy, Difficulty::Hard}) {
        SCOPED_TRACE(kind == Difficulty::Easy ? "catching game" : "invasion game");
        StartGame(kind);
        StepUntil(8);  // past the opening, the bot playing
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_EQ(Loads(), 1);
        // The loss is forced at 8 s: the screen must still be up at 10.5 and the replay done by
        // 13.
        GameManager::Instance->TriggerGameOver();
        StepUntil(10.5);
        ASSERT_TRUE(GameManager::Instance);
        auto* transition = engine::FindObjectOfType<LevelTransition>();
        ASSERT_TRUE(transition && transition->gameOverPicture &&
                    transition->gameOverPicture->sprite);
        // Held weakly, so the test itself does not keep the texture alive past the reload.
        const std::weak_ptr<engine::Texture> picture = transition->gameOverPicture->sprite->texture;
        EXPECT_TRUE(GameManager::Instance->gameOver) << "the screen stays a while first";
        EXPECT_EQ(Loads(), 1);
        StepUntil(13);
        EXPECT_EQ(Loads(), 2) << "the replay button reloaded the game";
        ASSERT_TRUE(GameManager::Instance);
        EXPECT_FALSE(GameManager::Instance->gameOver);
        EXPECT_EQ(GameManager::Instance->playerLives, 3);
        EXPECT_TRUE(picture.expired()) << "the game-over picture outlived its scene";
        // Restarts the engine between the two kinds, as the next pass expects one load again; the
        // last SetUp leaves an engine for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
