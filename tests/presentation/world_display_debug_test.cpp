/*
 * Checks the camera's background colour over time as the sky ramps between levels. Every level
 * gets its own recognisable sky and ground colour, so the colour on screen tells which level's
 * keys are in use. A ramp lasts five seconds at speed 1, is black at its middle, ends on a ground
 * colour, and three seconds later snaps to that level's sky. StepUntil takes absolute engine
 * times, so each test's times add up from the start of the scene.
 */
#include <gtest/gtest.h>

#include "app/game_scene.h"

using namespace engine;

namespace {

// Distinct colours per level: sky i = (i/10, 0.2, 0.9), ground i = (0.9, i/10, 0.1).
Color Sky(Level l) {
    return {static_cast<int>(l) / 10.0f, 0.2f, 0.9f, 1};
}
Color Ground(Level l) {
    return {0.9f, static_cast<int>(l) / 10.0f, 0.1f, 1};
}

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 0.03f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

class SkyRampTest : public gametest::GameFixture {
  protected:
    gametest::GameScene g;

    void StartScene() {
        build = [this](engine::Scene& s) {
            gametest::GameSceneOptions o;
            o.withPlayerScript = false;
            o.beginWithTransition = false;
            g = gametest::BuildGameScene(s, o);
            for (int i = 0; i < 7; ++i) {
                g.sky->SkyColors[static_cast<size_t>(i)] = Sky(static_cast<Level>(i));
                g.sky->GroundColors[static_cast<size_t>(i)] = Ground(static_cast<Level>(i));
            }
            g.sky->transitionSpeed = 1;
        };
        StartEngine();
        Step();
    }
    Color Shown() const { return g.camera->backgroundColor; }
};

// The ramp runs from 4 s to 9 s, with black at 6.5 s, and the snap follows at 12 s. The samples
// sit just beside these moments.
TEST_F(SkyRampTest, TheOpeningRampsFromTheOpeningSkyThroughBlackToTheFirstGround) {
    StartScene();
    const Level first = g.game->currentLevel, second = g.game->nextLevel;
    ExpectColor(Shown(), WorldDisplayDebug::kOpeningSky);
    StepUntil(3.9);
    ExpectColor(Shown(), WorldDisplayDebug::kOpeningSky);
    StepUntil(4.0 + 2.5);
    ExpectColor(Shown(), Color::Black());
    StepUntil(4.0 + 5.05);
    ExpectColor(Shown(), Ground(first));
    StepUntil(11.9);
    ExpectColor(Shown(), Ground(first));
    // 3 s after the ramp the colour snaps to the level's sky and the keys move on.
    StepUntil(12.1);
    ExpectColor(Shown(), Sky(first), 1e-4f);
    EXPECT_EQ(g.sky->transitionCount, 0.0f);
    ExpectColor(g.sky->backgroundColor.Evaluate(1), Ground(second), 1e-4f);
    EXPECT_EQ(g.sky->nextLevel, second);
}

// The goal at 12.1 s changes the level at once, but the old sky stays until the ramp starts at
// 14.1 s. Black follows at 16.6 s, the new ground at 19.1 s and the snap at 22.1 s.
TEST_F(SkyRampTest, AGoalRampsTwoSecondsLaterToTheGroundOfTheLevelJustMadeCurrent) {
    StartScene();
    StepUntil(12.1);  // the opening ramp is done
    const Level old = g.game->currentLevel, next = g.game->nextLevel;
    g.game->onGoalReached.Invoke();
    ASSERT_EQ(g.game->currentLevel, next);
    StepUntil(12.1 + 1.9);
    ExpectColor(Shown(), Sky(old), 1e-4f);
    StepUntil(12.1 + 2 + 2.5);
    ExpectColor(Shown(), Color::Black());
    StepUntil(12.1 + 2 + 5.05);
    ExpectColor(Shown(), Ground(next));
    StepUntil(12.1 + 2 + 5 + 3.1);
    ExpectColor(Shown(), Sky(next), 1e-4f);
    ExpectColor(g.sky->backgroundColor.Evaluate(1), Ground(g.game->nextLevel), 1e-4f);
}

TEST_F(SkyRampTest, AGoalDuringARampSpeedsItUp) {
    StartScene();
    StepUntil(2.0);
    g.game->onGoalReached.Invoke();  // its ramp starts at 4 s too, beside the opening one
    StepUntil(4.0 + 2.6);            // two routines: the whole ramp in half the time
    // Both routines advance the same count, so it reaches 5 after 2.5 s; a single one would stand
    // at about 2.6 here.
    EXPECT_GE(g.sky->transitionCount, 5.0f - 0.01f);
}

TEST_F(SkyRampTest, PausedTimeHoldsTheRamp) {
    StartScene();
    StepUntil(5.0);
    const float count = g.sky->transitionCount;
    // About one second into the ramp. Without this check, a ramp that had not begun would also
    // pass as held.
    EXPECT_GT(count, 0.5f);
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_FLOAT_EQ(g.sky->transitionCount, count);
}

}  // namespace
