/*
 * Drives the scripted character flights frame by frame in a real game scene and checks when each
 * visible effect first appears and where the character ends up. Each test builds the scene, starts
 * one flight or walk, then steps the engine while sampling the camera, HUD, animator, sounds,
 * shakes and position. Times are measured from the moment the routine is called, because starting
 * the scene has already used up some time. The sound and impulse lists are shared by the whole
 * engine, so they are emptied before a test begins to measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/game_scene.h"
#include "arcade/difficulty.h"
#include "engine/scene2d/impulse_source.h"

using namespace engine;

namespace {

// Two frames at 60 per second, about 0.033 s, plus a little for rounding: an event is noticed at
// the first frame after it happens.
constexpr double kSlack = 2.0 / 60.0 + 1e-6;
// Five units times the 16:9 aspect, about 8.89. The level flight lands at -8.89 / 1.5, about
// -5.93, and the game-over walk covers twice this value.
constexpr float kRightEdge = 5.0f * 1280.0f / 720.0f;

// The first time something held during a run of frames.
struct FirstSeen {
    // Holds the earliest time a condition was true; later frames leave it alone, even if the
    // condition turns false and true again. Empty means it never held.
    std::optional<double> at;
    void Check(bool holds, double t) {
        if (holds && !at) at = t;
    }
};

bool Played(const std::string& clip) {
    auto all = gametest::PlayedClips();
    return std::find(all.begin(), all.end(), clip) != all.end();
}

class FlightTest : public gametest::GameFixture {
  protected:
    gametest::GameScene g;

    // The player script and the opening transition are left out, so that nothing but the flight a
    // test calls moves the character or changes the lock. Bounds are set and the lists emptied
    // after the first step, once the scene's objects exist.
    void StartScene() {
        build = [this](engine::Scene& s) {
            gametest::GameSceneOptions o;
            o.withPlayerScript = false;
            o.beginWithTransition = false;
            g = gametest::BuildGameScene(s, o);
        };
        StartEngine();
        Step();
        g.flights->SetScreenBounds(TouchInputManager::screenBounds());
        ImpulseSource::ClearAll();
        AudioEngine::ClearPlays();
    }
    glm::vec3 Pos() const { return g.character->transform()->Position(); }
};

TEST_F(FlightTest, StartingLocksTheInputAndMarksAFlight) {
    StartScene();
    EXPECT_TRUE(g.flights->lockPlayerInput);
    EXPECT_TRUE(g.flights->InAnimation());
    EXPECT_TRUE(g.flights->transitioning);
    EXPECT_EQ(g.flights->impulseSource.Get(), g.impulse);
}

// With a flight time of 5 the timeline is: camera at 1 s, HUD and pose at 3 s, sound and shake at
// 3 + 1.25 = 4.25 s, steering at 4.75 s, landing at 3 + 5 = 8 s. The loop runs to 8.3 s to leave
// room for the landing and the trail's settling.
TEST_F(FlightTest, TheFirstOpeningRunsItsThreeSecondIntroThenTheFlight) {
    StartScene();
    const double t0 = Time::time();
    g.flights->FirstTransition({0, -3.5f, 0}, 5);
    EXPECT_TRUE(g.trail->emission.enabled);
    EXPECT_FLOAT_EQ(g.trail->main.gravityModifierMultiplier, 5);
    EXPECT_FLOAT_EQ(g.impulse->attackTime, 0.5f);
    EXPECT_FLOAT_EQ(g.impulse->decayTime, 3.25f);
    FirstSeen camera, hud, pose, sound, shake, unlocked, landed;
    float lowest = 0, highest = -10;
    while (Time::time() - t0 < 8.3) {
        Step();
        const double t = Time::time() - t0;
        camera.Check(g.playerCam->priority == 11, t);
        hud.Check(g.hud->activeSelf(), t);
        pose.Check(g.animator->GetFloat("Velocity") == -5, t);
        sound.Check(Played("Liftoff_Tramp"), t);
        shake.Check(ImpulseSource::ActiveImpulses() > 0, t);
        unlocked.Check(!g.flights->lockPlayerInput, t);
        landed.Check(!g.flights->transitioning, t);
        lowest = std::min(lowest, Pos().y);
        highest = std::max(highest, Pos().y);
        // Exact comparison of doubles works here because Check stored this very t; the body
        // therefore runs in one frame, the one where the sound is first seen.
        if (sound.at && *sound.at == t) {
            EXPECT_FLOAT_EQ(g.trail->emission.rateOverTimeMultiplier, 15);
        }
    }
    // Reading an empty optional is undefined, so a missed event has to end the test before the
    // times are compared.
    ASSERT_TRUE(camera.at && hud.at && pose.at && sound.at && shake.at && unlocked.at && landed.at);
    EXPECT_NEAR(*camera.at, 1.0, kSlack);
    EXPECT_NEAR(*hud.at, 3.0, kSlack);
    EXPECT_NEAR(*pose.at, 3.0, kSlack);
    EXPECT_NEAR(*sound.at, 4.25, kSlack);
    EXPECT_NEAR(*shake.at, 4.25, kSlack);
    // Steering comes back 35 percent into the flight, long before the landing.
    EXPECT_NEAR(*unlocked.at, 3 + 0.35 * 5, kSlack);
    EXPECT_NEAR(*landed.at, 8.0, kSlack);
    EXPECT_NEAR(lowest, -3.5f, 1e-3);
    // The top lies as far above zero as half the start's depth: 3.5 / 2 = 1.75. The level flights
    // from -2 peak at 1 in the same way.
    EXPECT_NEAR(highest, 1.75f, 1e-3);
    EXPECT_NEAR(Pos().y, -1.3f, 1e-4);
    EXPECT_NEAR(Pos().x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(g.hudGroup->alpha, 1.0f);
    // The trail settles once the flight is over.
    EXPECT_FALSE(g.trail->emission.enabled);
    EXPECT_FLOAT_EQ(g.trail->main.gravityModifierMultiplier, 0.1f);
    EXPECT_FLOAT_EQ(g.trail->emission.rateOverTimeMultiplier, 10);
}

// Same flight without the three-second intro, so the sound comes at 1.25 s instead of 4.25 s and
// the landing at 5 s instead of 8 s.
TEST_F(FlightTest, AReplayShowsTheHudAtOnceAndNeverLocksSteering) {
    StartScene();
    const double t0 = Time::time();
    g.flights->ReplayTransition({1, -3.5f, 0}, 5);
    EXPECT_FALSE(g.flights->lockPlayerInput);
    EXPECT_EQ(g.playerCam->priority, 11);
    EXPECT_TRUE(g.hud->activeSelf());
    FirstSeen sound, landed;
    bool everLocked = false;
    float highest = -10;
    while (Time::time() - t0 < 5.3) {
        Step();
        const double t = Time::time() - t0;
        // The HUD object is active from the call, but its group must still be fading in during
        // these first frames.
        if (t < 0.45) {
            EXPECT_LT(g.hudGroup->alpha, 1.0f) << t;
        }
        everLocked |= g.flights->lockPlayerInput;
        sound.Check(Played("Liftoff_Tramp"), t);
        landed.Check(!g.flights->transitioning, t);
        highest = std::max(highest, Pos().y);
    }
    EXPECT_FALSE(everLocked);
    ASSERT_TRUE(sound.at && landed.at);
    EXPECT_NEAR(*sound.at, 1.25, kSlack);
    EXPECT_NEAR(*landed.at, 5.0, kSlack);
    EXPECT_NEAR(highest, 1.75f, 1e-3);
    EXPECT_NEAR(Pos().x, 0.0f, 1e-4);  // the rise and glide go back over the start x
    EXPECT_FLOAT_EQ(g.hudGroup->alpha, 1.0f);
}

// Both kinds share timing and height and differ in how they end: the plain one lands left, stays
// locked and keeps the input of 3, the invasion one lands at x = 0, unlocked, with the input
// cleared.
TEST_F(FlightTest, LevelFlightsLandLeftAndStayLockedOrLandCentredAndFree) {
    struct Case {
        bool invasion;
        float landingX;
        bool lockedAfter;
        float inputAfter;
    };
    for (const Case c :
         {Case{false, -kRightEdge / 1.5f, true, 3.0f}, Case{true, 0.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.invasion);
        StartScene();
        // A fresh scene starts out locked, so the lock is opened first; otherwise the check after
        // the call would pass without the flight doing anything.
        g.flights->lockPlayerInput = false;
        g.character->transform()->SetPosition({2, -1.3f, 0});
        g.input->playerInput = {3.0f, 0};
        const double t0 = Time::time();
        if (c.invasion)
            g.flights->InvasionTransition({2, -2, 0}, 5);
        else
            g.flights->Transition({2, -2, 0}, 5);
        EXPECT_TRUE(g.flights->lockPlayerInput);
        EXPECT_TRUE(g.flights->transitioning);
        FirstSeen sound, landed;
        float highest = -10;
        while (Time::time() - t0 < 5.2) {
            Step();
            const double t = Time::time() - t0;
            sound.Check(Played("Liftoff_Cloud"), t);
            landed.Check(!g.flights->transitioning, t);
            highest = std::max(highest, Pos().y);
            if (t < 4.9) {
                EXPECT_TRUE(g.flights->lockPlayerInput) << t;
            }
        }
        ASSERT_TRUE(sound.at && landed.at);
        EXPECT_NEAR(*sound.at, 1.25, kSlack);
        EXPECT_NEAR(*landed.at, 5.0, kSlack);
        EXPECT_NEAR(highest, 1.0f, 1e-3);
        EXPECT_NEAR(Pos().x, c.landingX, 1e-3);
        EXPECT_NEAR(Pos().y, -1.3f, 1e-4);
        EXPECT_EQ(g.flights->lockPlayerInput, c.lockedAfter);
        EXPECT_FLOAT_EQ(g.input->playerInput.x, c.inputAfter);
        EXPECT_FALSE(Played("Liftoff_Tramp"));
        // Each case needs its own engine and scene. The framework calls TearDown again after the
        // test, so it has to bear being called twice.
        TearDown();
    }
}

// Input is cleared at the call, while the lock lasts until arrival after one second. Easy switches
// the animator's Velocity to 1 and Hard leaves the -5 set beforehand.
TEST_F(FlightTest, CenteringWalksBackInOneSecondAndFreesTheInputOnArrival) {
    for (Difficulty kind : {Difficulty::Easy, Difficulty::Hard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StartScene();
        g.game->currentDifficulty = kind;
        g.character->transform()->SetPosition({-4, -1.3f, 0});
        g.input->playerInput = {2.0f, 0};
        g.animator->SetFloat("Velocity", -5);
        g.flights->CenterPlayer();
        EXPECT_FLOAT_EQ(g.input->playerInput.x, 0.0f);  // at once
        EXPECT_FLOAT_EQ(g.animator->GetFloat("Velocity"), kind == Difficulty::Easy ? 1.0f : -5.0f);
        const double t0 = Time::time();
        while (Time::time() - t0 < 0.95) {
            Step();
            EXPECT_TRUE(g.flights->lockPlayerInput);
        }
        // StepUntil takes an absolute unscaled time, hence the current time plus 0.1, which
        // carries the walk from about 0.95 s past its end at 1 s.
        StepUntil(Time::unscaledTime() + 0.1);
        EXPECT_NEAR(Pos().x, 0.0f, 1e-4);
        EXPECT_FALSE(g.flights->lockPlayerInput);
        TearDown();
    }
}

TEST_F(FlightTest, GameOverWalksOffAtOneUnitASecondAndRaisesTheOpeningCamera) {
    StartScene();
    const float camY = g.openingCam->transform()->Position().y;
    g.flights->GameOverAnimation();
    EXPECT_NEAR(g.openingCam->transform()->Position().y, camY + 0.5f, 1e-5);
    // At one unit a second the walk of about 17.8 units takes about 17.8 s. The halfway bounds are
    // wide, so they accept an eased motion but not a jump to the end.
    const float distance = 2 * kRightEdge;  // from x = 0
    StepUntil(Time::unscaledTime() + distance * 0.5);
    EXPECT_GT(Pos().x, 0.3f * distance);
    EXPECT_LT(Pos().x, 0.99f * distance);
    StepUntil(Time::unscaledTime() + distance * 0.5 + 0.05);
    EXPECT_NEAR(Pos().x, distance, 1e-3);
    EXPECT_NEAR(Pos().y, -1.3f, 1e-4);
    // The camera's rise is added to its present height, so a second call brings it to 1.0 above
    // the start.
    g.flights->GameOverAnimation();
    EXPECT_NEAR(g.openingCam->transform()->Position().y, camY + 1.0f, 1e-5);
}

// Looks just before and just after the 0.5 s wait, at 0.45 s and 0.55 s.
TEST_F(FlightTest, TheShakeFiresOnceAfterItsWait) {
    StartScene();
    g.flights->StartSequence(g.flights->GenerateImpulse(0.5f));
    StepUntil(Time::unscaledTime() + 0.45);
    EXPECT_EQ(ImpulseSource::ActiveImpulses(), 0);
    StepUntil(Time::unscaledTime() + 0.1);
    EXPECT_EQ(ImpulseSource::ActiveImpulses(), 1);
}

}  // namespace
