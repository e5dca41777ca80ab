#include <gtest/gtest.h>

#include <memory>

#include "arcade/game_scene_fixture.h"
#include "arcade/player_script.h"
#include "arcade/spawn_manager.h"
#include "arcade/touch_input_manager.h"
#include "arcade/unicorn_display.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "shell/character_controller.h"

namespace {

class LevelFlowTest : public arcadetest::GameSceneFixture {
  protected:
    SpawnManager* spawner = nullptr;
    std::shared_ptr<Unicorn> red =
        std::make_shared<Unicorn>("Red", engine::Color(1, 85 / 255.0f, 85 / 255.0f, 1));
    int lifeImages = 3;

    void SetUp() override {
        GameSceneFixture::SetUp();
        // The bounds are static and outlast a test, so they are set anew here; one test below
        // widens them.
        TouchInputManager::screenBounds() = {8.0f, 0.3f};
        extra = [this](engine::Scene& s, GameManager& gm) {
            gm.player = s.CreateGameObject("Player");
            for (int i = 0; i < lifeImages; ++i) {
                engine::GameObject* go = s.CreateGameObject("Life " + std::to_string(i));
                go->ReplaceTransform<engine::RectTransform>();
                gm.lives.push_back(go->AddComponent<engine::UIImage>());
            }
            spawner = s.CreateGameObject("Spawner")->AddComponent<SpawnManager>();
            spawner->Unicorns = {red};
            // A template is a name and a function that fits out a new object; the spawner needs
            // the UnicornDisplay among its components to fly a unicorn.
            spawner->unicornTemplate = {"Unicorn", [](engine::GameObject& go) {
                                            go.tag = "Unicorn";
                                            go.AddComponent<engine::SpriteRenderer>();
                                            go.AddComponent<engine::Rigidbody2D>();
                                            go.AddComponent<engine::CircleCollider2D>();
                                            go.AddComponent<UnicornDisplay>();
                                        }};
        };
    }

    void Catch(int n) {
        for (int i = 0; i < n; ++i)
            game->GetCaughtUnicorns()->push_back({red, "Red", red->unicornColor});
    }
};

TEST_F(LevelFlowTest, DeliveryGivesAPointEveryHalfSecondFromTwoSecondsOn) {
    StartGame();
    game->playerLives = 1;
    Catch(4);
    const double end = engine::Time::time();
    spawner->StartSequence(spawner->TransitionEnded());
    EXPECT_TRUE(spawner->unicornAnimating);
    std::vector<double> pointsAt;
    int seen = 0;
    for (int frame = 0; frame < 6 * 60 && !spawner->spawn; ++frame) {
        Step();
        for (; seen < game->totalUnicornScore; ++seen)
            pointsAt.push_back(engine::Time::time() - end);
    }
    ASSERT_EQ(pointsAt.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pointsAt[i], 2.0 + 0.5 * i, 1.5 / 60) << "point " << i;
    EXPECT_EQ(game->unicornColorString, "FF5555");
    EXPECT_EQ(game->playerLives, 3);  // back up to the number of images, not one per point
    EXPECT_TRUE(game->GetCaughtUnicorns()->empty());
    EXPECT_FALSE(spawner->unicornAnimating);
    // The last unicorn leaves before 4 s; spawning resumes one frame and a second later.
    EXPECT_TRUE(spawner->spawn);
    EXPECT_LT(engine::Time::time() - end, 5.1);
}

// With nothing to deliver (the opening) no time is spent waiting on a delivery: spawning
// resumes a frame and the post-transition delay later.
TEST_F(LevelFlowTest, NothingCaughtGivesNoPointsNoCheerAndSpawningResumesAtOnce) {
    StartGame();
    engine::AudioEngine::ClearPlays();
    spawner->StartSequence(spawner->TransitionEnded());
    StepSeconds(spawner->postTransitionunicornSpawnDelay - 0.05);
    EXPECT_FALSE(spawner->spawn);
    StepSeconds(0.1);
    EXPECT_TRUE(spawner->spawn);
    EXPECT_EQ(game->totalUnicornScore, 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(LevelFlowTest, TheCharacterCheersInItsOwnVoice) {
    struct Case {
        const char* set;  // empty: none selected
        const char* sound;
        bool inOrder;
    };
    const Case cases[] = {
        {"", "Zimmi_Noice", true},
        {"Tavro_Set", "Tavro_Noice", true},
        {"Snuffin_Set", "Snuffin_Bark", false},
        {"Fennick_Set", "Fennick_Bark", false},
        {"LilSis_Set", "LilSis", false},
        {"Pellu_Set", "Zimmi_Noice", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        StartGame();
        if (*c.set)
            memory->SetUnicorn(engine::AnimatorOverrideController::Create(
                engine::AnimatorController::Create("Base"), c.set));
        Catch(1);
        spawner->StartSequence(spawner->TransitionEnded());
        engine::AudioEngine::ClearPlays();
        StepSeconds(2.7);  // the point at 2 s, the cheer after its 0.5 s
        const auto played = Played();
        ASSERT_EQ(played.size(), 2u);
        EXPECT_EQ(played[0], "DropOff");
        EXPECT_EQ(played[1].rfind(c.sound, 0), 0u) << played[1];
        // In-order play takes the first variant and moves the shared counter; random play does not.
        if (c.inOrder) {
            EXPECT_EQ(played[1], std::string(c.sound) + "_1");
        }
        EXPECT_EQ(AudioManager::Instance->clipCount, c.inOrder ? 1 : 0);
        StopEngine();
    }
}

TEST_F(LevelFlowTest, DeliveryEndsOnAPlayAreaWiderThanTheFlight) {
    // The authored flight ends at x = -20, which would stay on such a screen forever.
    TouchInputManager::screenBounds() = {30.0f, 0.3f};
    StartGame();
    Catch(2);
    spawner->StartSequence(spawner->TransitionEnded());
    StepSeconds(5);
    EXPECT_TRUE(game->GetCaughtUnicorns()->empty());
    EXPECT_TRUE(spawner->spawn);
}

TEST_F(LevelFlowTest, ATemplateWithoutAnActorStillEndsTheDelivery) {
    StartGame();
    // Swapped in after StartGame, because building the scene assigns the normal template. The
    // empty function adds no component at all.
    spawner->unicornTemplate = {"Bare", [](engine::GameObject&) {}};
    Catch(2);
    engine::LogCapture log;
    spawner->StartSequence(spawner->TransitionEnded());
    StepSeconds(4);
    // One message per caught unicorn: the failure of the first does not stop the second.
    EXPECT_EQ(log.Count("SpawnManager: the unicorn template has no UnicornDisplay"), 2);
    EXPECT_EQ(game->totalUnicornScore, 2);  // the points still come
    EXPECT_TRUE(spawner->spawn);
}

TEST_F(LevelFlowTest, InvasionTransitionOnlyRestartsSpawning) {
    StartGame(Difficulty::Hard);
    Catch(1);
    spawner->StartSequence(spawner->TransitionEnded());
    // The invasion game skips the 2 s before the points and waits just a frame and 1 s. The caught
    // unicorn is there to show that it earns nothing.
    StepSeconds(1.1);
    EXPECT_TRUE(spawner->spawn);
    EXPECT_EQ(game->totalUnicornScore, 0);
}

TEST_F(LevelFlowTest, GameOverStopsSpawningWithoutADelivery) {
    StartGame();
    spawner->spawn = true;
    Catch(2);
    game->playerLives = 1;
    game->HitEnemy();
    // Checked before any step: the game over switches spawning off within the HitEnemy call.
    EXPECT_FALSE(spawner->spawn);
    StepSeconds(3);
    // Three seconds would cover both points, due at 2.0 and 2.5 s, had a delivery begun.
    EXPECT_EQ(game->totalUnicornScore, 0);
    EXPECT_EQ(game->GetCaughtUnicorns()->size(), 2u);
}

TEST_F(LevelFlowTest, AGameOverDuringATransitionKeepsSpawningOffForGood) {
    for (Difficulty kind : {Difficulty::Easy, Difficulty::Hard}) {
        SCOPED_TRACE(kind == Difficulty::Easy ? "catching game" : "invasion game");
        StartGame(kind);
        // The transition ends, and the game ends while the spawner waits to resume.
        spawner->StartSequence(spawner->TransitionEnded());
        // Half a second falls inside the wait of both kinds, which lasts about 3 s without catches
        // and 1 s in an invasion. The 4 s that follow go past either.
        StepSeconds(0.5);
        game->playerLives = 1;
        game->HitEnemy();
        StepSeconds(4);
        EXPECT_FALSE(spawner->spawn);
        // A transition that ends after the game over does not switch it on either.
        spawner->StartSequence(spawner->TransitionEnded());
        StepSeconds(4);
        EXPECT_FALSE(spawner->spawn);
        StopEngine();
    }
}

}  // namespace

namespace {

// The whole road of a level change with the scene's real transition and character.
class LevelChangeTest : public LevelFlowTest {
  protected:
    LevelTransition* transition = nullptr;
    PlayerTweenAnimatior* flights = nullptr;
    void SetUp() override {
        LevelFlowTest::SetUp();
        extra = [this, inner = extra](engine::Scene& s, GameManager& gm) {
            transition = gm.gameObject()->AddComponent<LevelTransition>();
            inner(s, gm);
            engine::GameObject* player = gm.player.Get();
            player->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                engine::RigidbodyType2D::Kinematic);
            player->AddComponent<CharacterController>();
            flights = player->AddComponent<PlayerTweenAnimatior>();
            player->AddComponent<PlayerScript>();
        };
    }
};

TEST_F(LevelChangeTest, IntroThenAGoalThenTheDeliveryAndSpawningAgain) {
    preset.gravityScale = 0;  // unicorns stay where they came in
    StartGame();
    // The intro: a 3 s lead-in and a 5 s transition, then (nothing to deliver) a frame and 1 s.
    StepSeconds(8.9);
    EXPECT_FALSE(spawner->spawn);
    StepSeconds(0.2);
    EXPECT_TRUE(spawner->spawn);
    StepSeconds(1);
    ASSERT_GT(spawner->unicornsInPlay->size(), 0u);

    Catch(game->levelGoal);
    game->currentGoalValue = game->levelGoal;
    const Level asked = game->nextLevel;
    Step();
    EXPECT_EQ(game->currentLevel, asked);  // the world takes the asked colour
    EXPECT_FALSE(spawner->spawn);
    StepSeconds(0.6);
    EXPECT_EQ(spawner->unicornsInPlay->size(), 0u);  // faded out

    // The transition ends after 5 s; the points come from 2 s later, one every half second.
    StepSeconds(4.4 + 2.0);
    EXPECT_EQ(game->totalUnicornScore, 1);
    StepSeconds(0.5 * (game->levelGoal - 1) + 0.1);
    EXPECT_EQ(game->totalUnicornScore, game->levelGoal);
    StepSeconds(2.5);
    EXPECT_TRUE(spawner->spawn);
    EXPECT_TRUE(game->GetCaughtUnicorns()->empty());
    EXPECT_FALSE(flights->lockPlayerInput);  // walked back to the centre and free to steer
}

}  // namespace
