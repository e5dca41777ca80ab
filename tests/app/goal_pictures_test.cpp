// The goal in pictures: as many small unicorns of the asked colour as the goal asks for,
// pale until caught and filled as each is caught; in the invasion a clock whose pie is the
// share of the level's seconds left, with the seconds in it.
#include "presentation/goal_pictures.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/game_scene_builder.h"
#include "arcade/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene2d/sprite.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace {

class GoalPicturesTest : public apptest::AppFixture {
  protected:
    GoalPictures* pictures = nullptr;
    GameManager* game = nullptr;

    void StartGame(int difficulty) {
        engine::PlayerPrefs::SetInt("Difficulty", difficulty);
        build = BuildGameScene;
        StartEngine();
        StepSeconds(1);  // the opening shows the HUD
        game = GameManager::Instance.Get();
        engine::GameObject* found = Scene().Find("GoalPictures");
        ASSERT_TRUE(found);
        pictures = found->GetComponent<GoalPictures>();
    }
    // Shown slots drawing `picture`, opaque.
    int Showing(const std::shared_ptr<engine::Sprite>& picture) {
        int n = 0;
        for (const auto& slot : pictures->slots)
            if (slot->gameObject()->activeSelf() && slot->sprite == picture &&
                std::abs(slot->color.a - 1.0f) < 1e-3f)
                ++n;
        return n;
    }
};

TEST_F(GoalPicturesTest, AsManyUnicornsAsTheGoalFilledAsTheyAreCaught) {
    StartGame(0);
    struct Case {
        int goal, caught;
    };
    for (const Case c : {Case{5, 0}, Case{5, 1}, Case{5, 4}, Case{5, 5}, Case{7, 2}, Case{1, 0},
                         Case{9, 9}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.caught << " of " << c.goal);
        game->levelGoal = c.goal;
        game->currentGoalValue = c.caught;
        game->UpdateText();
        Step();
        EXPECT_EQ(pictures->SlotsShown(), c.goal);
        EXPECT_EQ(pictures->SlotsFilled(), c.caught);
        // Every shown slot is the unicorn of the colour the question asks for (a reached goal
        // moves the game on, while the question and its pictures stay on the finished level),
        // pale until caught.
        const auto asked = static_cast<size_t>(game->GetShownGoal().level);
        ASSERT_TRUE(pictures->faintPictures[asked]);
        EXPECT_EQ(Showing(pictures->unicornPictures[asked]), c.caught) << "filled";
        EXPECT_EQ(Showing(pictures->faintPictures[asked]), c.goal - c.caught) << "pale";
    }
}

TEST_F(GoalPicturesTest, TheInvasionClockIsTheShareOfTheSecondsLeft) {
    StartGame(1);
    for (float left : {10.0f, 7.4f, 2.5f, 0.0f}) {
        SCOPED_TRACE(left);
        game->levelTimer = left;
        game->UpdateText();
        Step();
        EXPECT_FALSE(pictures->catchingRow->activeSelf());
        EXPECT_TRUE(pictures->invasionRow->activeSelf());
        EXPECT_NEAR(pictures->clockFill->fillAmount, left / game->timerTarget, 0.01f);
        EXPECT_EQ(pictures->clockSeconds->text, std::to_string(static_cast<int>(left)));
    }
}

}  // namespace
