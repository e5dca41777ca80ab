/*
 * Drives the playable character through injected touches and stepped frames, then reads back its
 * position, animator values and flags; a second fixture does the same for swipe detection. A touch
 * becomes a target in `playerInput`, and on later frames the character moves toward that target
 * unless a pause, a lock or a flight holds it. Scene options and saved settings must be in place
 * before the start, because the scene is built inside `StartEngine`. Injected touches take effect
 * when a frame is stepped. Tests that start the engine more than once call `TearDown` between
 * runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "app/game_scene.h"
#include "arcade/difficulty.h"
#include "arcade/swipe_detection.h"
#include "arcade/unicorn_display.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/storage/player_prefs.h"

using namespace engine;

namespace {

// Half the view height, 5 world units, times the aspect ratio of a 1280 by 720 window: about 8.89.
constexpr float kRightEdge = 5.0f * 1280.0f / 720.0f;  // world x of the screen's right edge

class PlayerControlTest : public gametest::GameFixture {
  protected:
    // Filled again by each build, so after a `TearDown` and a new start its pointers refer to the
    // new scene and values copied from the old one must be read beforehand.
    gametest::GameScene g;
    gametest::GameSceneOptions options;

    void StartScene() {
        build = [this](engine::Scene& s) { g = gametest::BuildGameScene(s, options); };
        StartEngine();
    }

    // The game in its steering state at once: no opening transition, no flights running.
    void StartSteering() {
        // The option is read while the scene is built, so it has to be set before `StartScene`.
        // The frame that follows comes before the overrides, so that what the first frame sets up
        // cannot undo the unlocked state. The height of -1.3 is where the intro flight lands.
        options.beginWithTransition = false;
        StartScene();
        Step();
        TweenManager::KillAll();
        g.flights->StopAllSequences();
        g.flights->lockPlayerInput = false;
        g.flights->transitioning = false;
        g.player->canMove = true;
        g.player->transitioning = false;
        g.character->transform()->SetPosition({0, -1.3f, 0});
    }

    // Touches are injected in screen pixels while the tests think in world units, so positions
    // pass through the camera here.
    glm::vec2 ScreenOf(glm::vec2 world) const {
        glm::vec3 p = g.camera->WorldToScreenPoint({world, 0.0f});
        return {p.x, p.y};
    }
    void Touch(int finger, glm::vec2 world, TouchPhase phase) {
        Input::InjectTouch(finger, ScreenOf(world), phase);
    }
    // Ends the touch and runs two frames, so that the same finger can begin a new touch without
    // the old one still being reported.
    void Lift(int finger, glm::vec2 world) {
        Touch(finger, world, TouchPhase::Ended);
        Step(2);
    }

    // Gravity is zero so the unicorn stays where it is put and overlaps the character. The scene
    // owns the object; a caller that expects it to be destroyed wraps the pointer in a `Ref`,
    // which then tests false instead of dangling.
    GameObject* MakeUnicorn(glm::vec2 at) {
        GameObject* u = Scene().CreateGameObject("Unicorn");
        u->tag = "Unicorn";
        u->transform()->SetPosition({at, 0.0f});
        auto* rb = u->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        u->AddComponent<BoxCollider2D>();
        u->AddComponent<UnicornDisplay>()->unicornName = "Red";
        return u;
    }

    engine::Scene& Scene() { return *SceneManager::GetActiveScene(); }
    float X() const { return g.character->transform()->Position().x; }
};

TEST_F(PlayerControlTest, ThePlayAreaComesFromTheCameraAndTheFlightsGetIt) {
    StartScene();
    Step();
    EXPECT_NEAR(TouchInputManager::screenBounds().x, kRightEdge, 1e-3);
    // The vertical bound is a twentieth of the half height, 5 / 20 = 0.25, and not the half height
    // itself.
    EXPECT_NEAR(TouchInputManager::screenBounds().y, 5.0f / 20.0f, 1e-4);
    EXPECT_EQ(g.flights->screenBounds, TouchInputManager::screenBounds());
    EXPECT_EQ(g.player->levelTransition.Get(), g.transition);
}

// Where a small hand taps, as fractions of the window (0, 0 the bottom-left).
struct TapCase {
    const char* where;
    glm::vec2 screen;
    // True when the tap must become the new target, false when `playerInput` must stay as it was.
    bool steers;
};

TEST_F(PlayerControlTest, TapsAnywhereOverThePlayAreaSteerButNotTheEdgeStripsOrTheButtons) {
    StartSteering();
    // The HUD is active and opaque here so that the pause button is really there to take its tap.
    g.hud->SetActive(true);
    g.hudGroup->alpha = 1;
    g.pauseButton->SetActive(true);
    Step();
    // The pause button: 140 reference pixels (of 1920 x 1080) square, 30 in from the corner.
    const glm::vec2 pause{1.0f - 100.0f / 1920.0f, 1.0f - 100.0f / 1080.0f};
    const TapCase cases[] = {
        {"bottom-left corner", {0.04f, 0.02f}, true},
        {"bottom-right corner", {0.96f, 0.02f}, true},
        {"bottom middle", {0.5f, 0.05f}, true},
        {"near the character", {0.56f, 0.25f}, true},
        {"mid-screen left", {0.25f, 0.5f}, true},
        {"mid-screen right", {0.75f, 0.5f}, true},
        {"top", {0.5f, 0.97f}, true},
        {"top-left, beside the hearts", {0.1f, 0.6f}, true},
        {"left edge strip", {0.005f, 0.5f}, false},
        {"right edge strip", {0.995f, 0.3f}, false},
        {"the pause button", pause, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.where);
        // Fractions become pixels of the 1280 by 720 window. The pause button's centre lies 30 +
        // 70 = 100 reference pixels in from the corner, which comes to about (1213, 653).
        const glm::vec2 screen{c.screen.x * 1280.0f, c.screen.y * 720.0f};
        // A marker that no tap in the table maps to: if x is still -0.5 after the frame, the touch
        // was rejected. Setting it again for each case keeps one accepted tap from hiding the next
        // result.
        g.input->playerInput = {-0.5f, 0};
        Input::InjectTouch(0, screen, TouchPhase::Began);
        Step();
        const float worldX = g.camera->ScreenToWorldPoint({screen, 0.0f}).x;
        if (c.steers)
            EXPECT_NEAR(g.input->playerInput.x, worldX, 1e-3);
        else
            EXPECT_FLOAT_EQ(g.input->playerInput.x, -0.5f);
        // The target lies on the line y = 0 however high the tap was, so a tap near the top does
        // not pull the character upward.
        EXPECT_EQ(g.input->playerInput.y, 0.0f);
        Input::InjectTouch(0, screen, TouchPhase::Ended);
        Step(2);
        if (g.game->paused) {  // the pause button did its own work
            g.game->UnpauseGame();
            Step();
        }
    }
}

// The strip point is 0.1 inside the right edge, at about 8.79, and is therefore rejected. Outside
// a transition that clears `Velocity`; during one the value -5 belongs to the flight pose and must
// survive the same touch.
TEST_F(PlayerControlTest, ALoneRejectedTouchRestsTheBodyOnlyOutsideATransition) {
    StartSteering();
    const glm::vec2 strip{kRightEdge - 0.1f, 0.0f};
    g.animator->SetFloat("Velocity", 1);
    Touch(0, strip, TouchPhase::Began);
    Step();
    EXPECT_FLOAT_EQ(g.animator->GetFloat("Velocity"), 0);
    Lift(0, strip);

    g.player->transitioning = true;
    g.animator->SetFloat("Velocity", -5);
    Touch(0, strip, TouchPhase::Began);
    Step();
    EXPECT_FLOAT_EQ(g.animator->GetFloat("Velocity"), -5);
}

// Both touches begin in the same frame, so the result depends on their order: finger 1 is handled
// after finger 0 and its x of 3 replaces -2.
TEST_F(PlayerControlTest, TheLaterOfTwoAcceptedTouchesSetsTheTarget) {
    StartSteering();
    Touch(0, {-2.0f, 4.0f}, TouchPhase::Began);
    Touch(1, {3.0f, 4.0f}, TouchPhase::Began);
    Step();
    EXPECT_NEAR(g.input->playerInput.x, 3.0f, 1e-3);
}

TEST_F(PlayerControlTest, TheCharacterStepsAFixedDistanceEachFrameTowardTheTarget) {
    StartSteering();
    g.input->playerInput = {4.0f, 0};
    Step();
    EXPECT_EQ(g.player->direction, 1);
    // 0.6 along the line to (4, 0), of which the horizontal part is smaller.
    const float first = X();
    // From (0, -1.3) the target is about 4.21 away, so the horizontal part of the step is 0.6 * 4
    // / 4.21, or about 0.57. The height does not change because the body's y position is frozen.
    EXPECT_GT(first, 0.4f);
    EXPECT_LT(first, 0.6f);
    EXPECT_NEAR(g.character->transform()->Position().y, -1.3f, 1e-4);
    Step(60);
    EXPECT_NEAR(X(), 4.0f, 0.05f);

    // Exactly at the target x the direction stays as it was.
    g.character->transform()->SetPosition({4.0f, -1.3f, 0});
    Step();
    EXPECT_EQ(g.player->direction, 1);
    g.input->playerInput = {-4.0f, 0};
    Step();
    EXPECT_EQ(g.player->direction, -1);
    EXPECT_LT(X(), 4.0f);
}

// The step is a fixed length per frame and is not scaled by the frame time, so more frames in the
// same time carry the character farther.
TEST_F(PlayerControlTest, AHigherFrameRateReachesTheTargetSooner) {
    auto distanceAfterHalfASecond = [this](double dt) {
        StartSteering();
        g.input->playerInput = {8.0f, 0};
        // Covers a quarter of a second, rounded to whole frames: 8 frames at 1/30 and 15 at 1/60.
        for (int i = 0; i < static_cast<int>(0.25 / dt + 0.5); ++i) app->Frame(dt);
        const float x = X();
        // Shuts this run down so the next call starts from a fresh engine; `x` is read first
        // because the scene goes away. The test framework calls `TearDown` again after the test,
        // so it has to bear a repeated call.
        TearDown();
        return x;
    };
    const float at30 = distanceAfterHalfASecond(1.0 / 30.0);
    const float at60 = distanceAfterHalfASecond(1.0 / 60.0);
    // The frame counts alone would give 15 / 8, nearly 1.9. The bound is lower because the
    // horizontal part of each step shrinks as the character nears x = 8.
    EXPECT_GT(at60, at30 * 1.5f);
}

// A pause and an input lock both stop movement, but they differ in what goes on: under a pause the
// direction is still worked out, while the lock is seen to freeze the body completely. Clearing
// the lock must bring back the state where only y is frozen, or the character could not walk
// again.
TEST_F(PlayerControlTest, PausedOrLockedTheCharacterStandsThoughTheFrameRuns) {
    StartSteering();
    g.input->playerInput = {4.0f, 0};
    g.game->paused = true;
    Step(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(g.player->direction, 1);  // it still faces the target
    g.game->paused = false;
    g.flights->lockPlayerInput = true;
    Step(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(g.rb->constraints(), RigidbodyConstraints2D::FreezeAll);
    g.flights->lockPlayerInput = false;
    Step();
    EXPECT_GT(X(), 0.0f);
    EXPECT_EQ(g.rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
}

TEST_F(PlayerControlTest, WithoutTouchesTheCharacterStopsNearTheTargetAndTheTrailGoesOut) {
    StartSteering();
    // In the game the body keeps the character low, where it never comes this near (x, 0).
    engine::Destroy(g.rb);
    g.input->playerInput = {2.0f, 0};
    // This frame lights the trail while the character is under way, so that the later check sees
    // it go out rather than never having been on.
    Step();
    EXPECT_TRUE(g.trail->emission.enabled);
    g.animator->SetFloat("Velocity", 1);
    g.character->transform()->SetPosition({2.0f, -0.05f, 0});  // within 0.1 of (2, 0)
    Step();
    EXPECT_EQ(g.player->direction, 0);
    EXPECT_FLOAT_EQ(g.animator->GetFloat("Velocity"), 0);
    EXPECT_FALSE(g.trail->emission.enabled);
}

TEST_F(PlayerControlTest, TheCharacterIsKeptInsideTheScreenWhileClamped) {
    StartSteering();
    // At a scale of 2 the character reaches 1 unit to each side of its centre, so the clamp stops
    // the centre at 8.89 - 1 = 7.89 although the target is far outside.
    g.character->transform()->SetLocalScale({2, 2, 1});
    g.input->playerInput = {20.0f, 0};
    Step(60);
    EXPECT_NEAR(X(), kRightEdge - 1.0f, 1e-3);
    g.player->screenClamped = false;
    g.character->transform()->SetPosition({-20.0f, -1.3f, 0});
    // Steering is switched off as well, otherwise the character would walk back toward the target
    // and the position would not show whether the clamp is off.
    g.player->canMove = false;
    Step(4);
    EXPECT_FLOAT_EQ(X(), -20.0f);
}

// The unicorn is placed right on the character, and both runs must destroy it. Outside a
// transition it adds 1 to the goal value and plays one clip; during a transition it adds nothing
// and is silent.
TEST_F(PlayerControlTest, UnicornsCountOnlyOutsideTransitionsAndVanishEitherWay) {
    StartSteering();
    struct Case {
        bool transitioning;
        int counted;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.transitioning);
        g.player->transitioning = c.transitioning;
        const int before = g.game->currentGoalValue;
        // Recorded plays pile up, so they are cleared for each case to make the clip count
        // comparable with `counted`.
        AudioEngine::ClearPlays();
        Ref<GameObject> unicorn(MakeUnicorn({X(), -1.3f}));
        Step(3);
        EXPECT_FALSE(unicorn);
        EXPECT_EQ(g.game->currentGoalValue - before, c.counted);
        EXPECT_EQ(static_cast<int>(gametest::PlayedClips().size()), c.counted);
    }
    // Something else that touches the character stays.
    GameObject* other = MakeUnicorn({X(), -1.3f});
    // The same body and collider with another tag, which shows that the tag decides whether the
    // character collects what it touches.
    other->tag = "Enemy";
    Ref<GameObject> otherRef(other);
    g.player->transitioning = false;
    Step(3);
    EXPECT_TRUE(otherRef);
}

TEST_F(PlayerControlTest, GearsTurnWithMovementAndSpinInFlightUnlessPaused) {
    options.beginWithTransition = false;
    std::array<GameObject*, 3> gears{};
    // Sets `build` directly instead of calling `StartSteering`, which would replace it. The gears
    // must exist and be assigned before the first frame runs.
    build = [this, &gears](engine::Scene& s) {
        g = gametest::BuildGameScene(s, options);
        for (size_t i = 0; i < gears.size(); ++i) {
            gears[i] = s.CreateGameObject("Gear", g.character->transform());
            g.player->gears[i] = gears[i];
        }
    };
    StartEngine();
    Step();
    TweenManager::KillAll();
    g.flights->StopAllSequences();
    g.flights->lockPlayerInput = false;
    auto angle = [&](size_t i) { return gears[i]->transform()->LocalEulerAngles().z; };

    g.player->canMove = true;
    g.input->playerInput = {4.0f, 0};
    Step();
    EXPECT_NE(angle(0), 0.0f);
    EXPECT_FLOAT_EQ(angle(0), angle(2));

    // With movement off and a transition on, a change of angle can only come from the flight spin.
    // Each frame is compared with the one before, so a single jump would not pass.
    g.player->canMove = false;
    g.player->transitioning = true;
    float last = angle(1);
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_NE(angle(1), last);
        last = angle(1);
    }
    g.game->paused = true;
    Step(5);
    EXPECT_FLOAT_EQ(angle(1), last);
}

TEST_F(PlayerControlTest, TheOpeningStartEventIsNotAnsweredWithALevelFlight) {
    StartScene();  // first entry: the transition opens after 3 s, the intro flight runs
    Step();
    EXPECT_FALSE(g.player->transitioning);
    EXPECT_FALSE(g.player->canMove);
    EXPECT_TRUE(g.flights->lockPlayerInput);
    // Times given to `StepUntil` are points on the engine clock, not durations. The flight takes 5
    // s after the 3 s lead-in, so it ends at 8; the checks at 7.9 and 8.05 close in on that moment
    // from both sides.
    StepUntil(3.1);
    EXPECT_TRUE(g.player->transitioning);  // the intro marks it
    StepUntil(7.9);
    EXPECT_FALSE(g.player->canMove);
    StepUntil(8.05);  // 3 s lead-in + T
    EXPECT_TRUE(g.player->canMove);
    EXPECT_FALSE(g.player->transitioning);
    EXPECT_FALSE(g.flights->lockPlayerInput);
    // The intro glides down where it started; a level flight would land far left.
    EXPECT_NEAR(X(), 0.0f, 1e-3);
    EXPECT_NEAR(g.character->transform()->Position().y, -1.3f, 1e-3);
}

TEST_F(PlayerControlTest, ALevelTransitionStartsTheFlightOfTheGameKind) {
    for (Difficulty kind : {Difficulty::Easy, Difficulty::Hard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Saved before the start so that the scene comes up as this kind of game.
        PlayerPrefs::SetInt("Difficulty", static_cast<int>(kind));
        StartSteering();
        // Starting at x = 2 keeps the start apart from both landing places, so the landing at 0
        // cannot pass for a character that never moved.
        g.character->transform()->SetPosition({2.0f, -1.3f, 0});
        g.transition->Transition();
        // No frame has been stepped yet: the transition event itself must take control away from
        // the player and set the flight pose at once.
        EXPECT_TRUE(g.player->transitioning);
        EXPECT_FALSE(g.player->canMove);
        EXPECT_FLOAT_EQ(g.animator->GetFloat("Velocity"), -5);
        StepUntil(engine::Time::unscaledTime() + 5.05);
        EXPECT_TRUE(g.player->canMove);
        EXPECT_FALSE(g.player->transitioning);
        // The `Easy` flight lands at -8.89 / 1.5, about -5.93, and leaves the input lock on. The
        // `Hard` flight lands in the middle and releases the lock.
        const float landing = kind == Difficulty::Easy ? -kRightEdge / 1.5f : 0.0f;
        EXPECT_NEAR(X(), landing, 1e-3);
        EXPECT_EQ(g.flights->lockPlayerInput, kind == Difficulty::Easy);
        TearDown();
    }
}

// The event sets the flag and switches the hit box off immediately; the pose, the released clamp
// and the trail are checked after the next frame. The clamp has to be off or the walk would end at
// the screen edge.
TEST_F(PlayerControlTest, AtGameOverTheCharacterStopsCatchingAndWalksOffTheScreen) {
    StartSteering();
    g.game->onGameOver.Invoke();
    EXPECT_TRUE(g.player->gameOver);
    EXPECT_FALSE(g.hitBox->enabled());
    Step();
    EXPECT_TRUE(g.animator->GetBool("GameOver"));
    EXPECT_FALSE(g.player->screenClamped);
    EXPECT_TRUE(g.trail->emission.enabled);
    g.hitBox->SetEnabled(true);  // even a live trigger no longer catches
    Ref<GameObject> unicorn(MakeUnicorn({X(), -1.3f}));
    const int before = g.game->currentGoalValue;
    Step(3);
    EXPECT_TRUE(unicorn);
    EXPECT_EQ(g.game->currentGoalValue, before);
    // The walk covers about 17.8 units at an average of 1 unit a second and eases out. After 12 s
    // it is about nine tenths done, near x = 15.9, well past the edge at 8.89.
    StepUntil(engine::Time::unscaledTime() + 12);
    EXPECT_GT(X(), kRightEdge);
}

TEST_F(PlayerControlTest, TheWalkOffStartsOnceAndKeepsItsSpeed) {
    StartSteering();
    const float camY = g.openingCam->transform()->Position().y;
    const float x0 = X();
    g.game->onGameOver.Invoke();
    StepUntil(engine::Time::unscaledTime() + 2.0);
    // One move at 1 unit a second to twice the right edge, with the default ease: 2 s into it
    // the character is where that one move puts it, and the opening camera rose once.
    const float d = 2 * kRightEdge - x0;
    // The share of the move that has elapsed. The distance is about 17.78 and so is the duration
    // in seconds, giving 2 / 17.78 = 0.1125. The ease-out formula then puts the character near x =
    // 3.78, where a linear move would have reached 2.
    const float u = 2.0f / d;
    EXPECT_NEAR(X(), x0 + d * (1 - (1 - u) * (1 - u)), 0.05f);
    // The tight tolerance catches a rise that is applied again on later frames, since each repeat
    // would add to the 0.5.
    EXPECT_NEAR(g.openingCam->transform()->Position().y, camY + 0.5f, 1e-5);
}

TEST_F(PlayerControlTest, TriggerGameOverPosesTheCharacterOnce) {
    StartSteering();
    g.player->TriggerGameOver();
    EXPECT_FALSE(g.hitBox->enabled());
    EXPECT_TRUE(g.animator->GetBool("GameOver"));
    EXPECT_FALSE(g.player->screenClamped);
    EXPECT_FALSE(g.player->gameOver);  // the game-over event sets that
}

// --- swipes ---

class SwipeTest : public gametest::GameFixture {
  protected:
    SwipeDetection* swipes = nullptr;
    // Swipes in the order they were raised, gathered by the listener that `StartSwipes` adds.
    std::vector<SwipeData> seen;
    ListenerId listener = 0;

    void StartSwipes(bool onlyAfterRelease) {
        build = [this, onlyAfterRelease](engine::Scene& s) {
            swipes = s.CreateGameObject("Swipes")->AddComponent<SwipeDetection>();
            // Set while the scene is being built, so the mode is in force before the first touch
            // is handled.
            swipes->detectSwipeOnlyAfterRelease = onlyAfterRelease;
        };
        StartEngine();
        listener = SwipeDetection::OnSwipe().Add([this](SwipeData d) { seen.push_back(d); });
    }
    // The first point begins the touch, the last ends it and those between are moves, with a frame
    // after each so that every position is seen on its own. The path must not be empty. Writing
    // the bound as `i + 1 < size` avoids subtracting from an unsigned size.
    void Drag(std::vector<glm::vec2> path) {
        Input::InjectTouch(0, path.front(), TouchPhase::Began);
        Step();
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            Input::InjectTouch(0, path[i], TouchPhase::Moved);
            Step();
        }
        Input::InjectTouch(0, path.back(), TouchPhase::Ended);
        Step(2);
    }
};

TEST_F(SwipeTest, DirectionsThresholdAndTies) {
    StartSwipes(false);
    EXPECT_EQ(SwipeDetection::OnSwipe().ListenerCount(), 2u);  // the do-nothing one and ours
    struct Case {
        glm::vec2 move;
        int swipes;
        SwipeDirection direction;
    };
    // A swipe needs more than 20 pixels along one axis: (20, 0) is not enough, and neither is (19,
    // -19), although its diagonal is about 27 long. When both axes are equal, as in (30, 30), the
    // horizontal one wins. Rows with no swipe carry a direction that is never compared.
    const Case cases[] = {
        {{0, 50}, 1, SwipeDirection::Up},     {{0, -50}, 1, SwipeDirection::Down},
        {{-50, 10}, 1, SwipeDirection::Left}, {{30, 30}, 1, SwipeDirection::Right},
        {{19, -19}, 0, SwipeDirection::Up},   {{20, 0}, 0, SwipeDirection::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
        seen.clear();
        Drag({{400, 300}, {400, 300}, {400 + c.move.x, 300 + c.move.y}});
        ASSERT_EQ(static_cast<int>(seen.size()), c.swipes);
        if (c.swipes == 0) continue;
        EXPECT_EQ(seen[0].Direction, c.direction);
        EXPECT_EQ(seen[0].StartPos, glm::vec2(400, 300));
        EXPECT_EQ(seen[0].EndPos, glm::vec2(400, 300) + c.move);
    }
}

TEST_F(SwipeTest, OneLongDragRaisesASwipePerSegment) {
    StartSwipes(false);
    // Each swipe starts where the last one ended: 50 pixels right, 50 more right, then 60 up. The
    // final 5 pixels stay under the threshold, so lifting the finger adds no fourth swipe.
    Drag({{100, 100}, {150, 100}, {200, 100}, {200, 160}, {200, 165}});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Direction, SwipeDirection::Right);
    EXPECT_EQ(seen[1].StartPos, glm::vec2(150, 100));
    EXPECT_EQ(seen[2].Direction, SwipeDirection::Up);
    EXPECT_EQ(seen[2].EndPos, glm::vec2(200, 160));
}

TEST_F(SwipeTest, OnlyAfterReleaseTheWholeDragIsOneSwipe) {
    StartSwipes(true);
    Drag({{100, 100}, {150, 100}, {200, 100}, {200, 130}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].StartPos, glm::vec2(100, 100));
    EXPECT_EQ(seen[0].EndPos, glm::vec2(200, 130));
    // The whole drag measures (100, 30), so the larger horizontal part decides, even though its
    // last stretch went upward.
    EXPECT_EQ(seen[0].Direction, SwipeDirection::Right);
}

}  // namespace
