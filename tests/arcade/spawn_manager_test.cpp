/*
 * Checks where and when unicorns, enemies and life pickups enter the game. The first tests call
 * static placement functions with plain numbers; the others build a scene in which the spawner
 * gets templates and records, then either call its spawn methods directly or set `spawn` and let
 * its timers run. A direct call skips the timers and the play limits but still searches for a free
 * place. Changes to `preset` and `moreScene` must come before `StartGame`, since they are used
 * while the scene is being set up.
 */
#include "arcade/spawn_manager.h"

#include <gtest/gtest.h>

#include "arcade/enemy_display.h"
#include "arcade/game_scene_fixture.h"
#include "arcade/life_display.h"
#include "arcade/touch_input_manager.h"
#include "arcade/unicorn_display.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/sprite_renderer.h"
#include "presentation/player_tween_animatior.h"

namespace {

// --- the window and the delivery target need no scene ---

TEST(SpawnWindowTest, StaysInsideThePlayArea) {
    // `L` is the farthest the window may reach from the centre, here 10 - 3 = 7.
    const float screenX = 10, margin = 3, L = screenX - margin;
    struct Case {
        const char* name;
        float px;
        float increase;
        float lo, hi;
    };
    // A window that would cross the limit is shifted, not cut. With the character at -9 and an
    // increase of 3 the half width is 2 + 3 = 5, so -14 to -4 moves to -7 to 3 and stays 10 wide.
    const Case cases[] = {
        {"centre", 0, 0, -2, 2},
        {"far left", -10, 0, -L, -L + 4},
        {"far right", 10, 0, L - 4, L},
        {"enemy margin at the left", -9, 3, -L, -L + 10},
        {"just inside", L - 2, 0, L - 4, L},
    };
    for (const auto& c : cases) {
        const glm::vec2 w = SpawnManager::SpawnWindow(c.px, 2, c.increase, margin, screenX);
        EXPECT_FLOAT_EQ(w.x, c.lo) << c.name;
        EXPECT_FLOAT_EQ(w.y, c.hi) << c.name;
    }
}

// A view narrower than the margins were made for (portrait windows): the window of what the
// character must reach stays 0.8 units inside the view's sides, where a unicorn shows whole,
// moved in keeping its width, or all of the view's room when wider than it.
TEST(SpawnWindowTest, ANarrowViewKeepsTheWindowWhereActorsShowWhole) {
    struct Case {
        const char* name;
        float screenX, margin, xBuffer, px, increase;
        float lo, hi;
    };
    // In the first row the window would be 14 wide but the view has room for 4.65, so it becomes
    // 3.125 - 0.8 = 2.325 to each side. In the third it is 5 wide and must end at 4 - 0.8 = 3.2,
    // so it starts at -1.8. In the last the view is narrower than the 0.8 inset and the window
    // shrinks to the single point 0.
    const Case cases[] = {
        {"portrait tablet, character in the middle", 3.125f, 3, 7, 0, 0, -2.325f, 2.325f},
        {"phone, character at the left", 2.31f, 2, 3, -1.2f, 0, -1.51f, 0.6f},
        {"moved in from the right", 4, 3, 2.5f, -3, 0, -1.8f, 3.2f},
        {"margin wider than the view", 1.5f, 3, 0.2f, 0, 0, -0.2f, 0},
        {"no room at all", 0.5f, 3, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const glm::vec2 w = SpawnManager::InsideView(
            SpawnManager::SpawnWindow(c.px, c.xBuffer, c.increase, c.margin, c.screenX), c.screenX);
        EXPECT_NEAR(w.x, c.lo, 1e-4f) << c.name;
        EXPECT_NEAR(w.y, c.hi, 1e-4f) << c.name;
    }
}

TEST(SpawnWindowTest, DeliveryTargetIsAlwaysBeyondTheLeftLimit) {
    // The widths lie on both sides of the point where the two rules meet. At 18 the fixed -20 is
    // already far enough; at 19 the limit is -20 itself, and the strict comparison demands a
    // target beyond it.
    for (float width : {4.0f, 8.9f, 18.0f, 19.0f, 30.0f, 200.0f}) {
        const float x = SpawnManager::DeliveryTargetX({width, 0.3f});
        EXPECT_LT(x, -(width + 1.0f)) << width;
        EXPECT_LE(x, -20.0f) << width;  // narrow screens keep the authored flight
    }
}

// --- a scene with the spawner ---

engine::ObjectTemplate ActorTemplate(const char* tag, int kind) {
    // The function runs for each object made from the template and adds the display component for
    // `kind`: 0 unicorn, 1 enemy, 2 life. The tag is captured as a pointer, so it must outlive the
    // template, as string literals do.
    return {tag, [tag, kind](engine::GameObject& go) {
                go.tag = tag;
                go.AddComponent<engine::SpriteRenderer>();
                go.AddComponent<engine::Rigidbody2D>();
                go.AddComponent<engine::CircleCollider2D>();
                if (kind == 0) go.AddComponent<UnicornDisplay>();
                if (kind == 1) go.AddComponent<EnemyDisplay>();
                if (kind == 2) go.AddComponent<LifeDisplay>();
            }};
}

class SpawnManagerTest : public arcadetest::GameSceneFixture {
  protected:
    SpawnManager* spawner = nullptr;
    engine::GameObject* playerObject = nullptr;

    void SetUp() override {
        GameSceneFixture::SetUp();
        // Fixed by hand so that positions do not depend on a camera. The 0.3 shows up in the spawn
        // line at y = 5.3.
        TouchInputManager::screenBounds() = {10.0f, 0.3f};
        extra = [this](engine::Scene& s, GameManager& gm) {
            playerObject = s.CreateGameObject("Player");
            gm.player = playerObject;
            spawner = s.CreateGameObject("Spawner")->AddComponent<SpawnManager>();
            // One record per level name, each with its own shade, because the spawner looks up the
            // asked colour by the name of the next level.
            for (int i = 0; i < 7; ++i)
                spawner->Unicorns.push_back(
                    std::make_shared<Unicorn>(std::string(LevelName(static_cast<Level>(i))),
                                              engine::Color(i / 7.0f, 0, 0, 1)));
            spawner->Enemies = {std::make_shared<Enemy>("Icecream", engine::Color::White()),
                                std::make_shared<Enemy>("SootBat", engine::Color::Black())};
            spawner->unicornTemplate = ActorTemplate("Unicorn", 0);
            spawner->enemyTemplate = ActorTemplate("Enemy", 1);
            spawner->lifeTemplate = ActorTemplate("Life", 2);
            // Called last, so a test's own additions can already use `playerObject` and `spawner`.
            // An empty function is skipped.
            if (moreScene) moreScene(s);
        };
    }
    std::function<void(engine::Scene&)> moreScene;

    // A static collider tagged `tag` across the whole spawn line.
    static void Wall(engine::Scene& s, const char* tag) {
        engine::GameObject* go = s.CreateGameObject(std::string("Wall ") + tag);
        go->tag = tag;
        go->transform()->SetPosition({0, 5.3f, 0});
        // The box reaches from -30 to 30 across and from 4.3 to 6.3 in height, so no x on the
        // spawn line is clear of it.
        go->AddComponent<engine::BoxCollider2D>()->SetSize({60, 2});
    }
};

TEST_F(SpawnManagerTest, PresetSettingsAndEveryUnicornHasTheAskedColour) {
    StartGame();
    EXPECT_EQ(spawner->xBuffer, 2);
    EXPECT_EQ(spawner->gravityScale, 0.5f);
    EXPECT_GE(spawner->enemySpawnDelay, 2.0f);
    EXPECT_LE(spawner->enemySpawnDelay, 4.0f);
    for (int i = 0; i < 6; ++i) {
        // Moves the remembered position far away, so that the spacing rule between successive
        // unicorns does not turn down the next one.
        spawner->prevSpawnPosUni = {100, 100};
        spawner->SpawnUnicorn();
    }
    const auto live = spawner->unicornsInPlay->Live();
    // A placement may fail, so fewer than six can be live; with none at all the loop below would
    // check nothing.
    ASSERT_FALSE(live.empty());
    for (engine::GameObject* go : live) {
        EXPECT_EQ(go->GetComponent<UnicornDisplay>()->unicornName, LevelName(game->nextLevel));
        const glm::vec3 p = go->transform()->Position();
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 2.0f);
        EXPECT_FLOAT_EQ(p.y, 5.3f);  // the spawn line above the top
    }
}

TEST_F(SpawnManagerTest, RecordsAreFoundWhateverTheLetterCase) {
    StartGame();
    ASSERT_NE(spawner->GetUnicorn("red"), nullptr);
    EXPECT_EQ(spawner->GetUnicorn("red")->unicornType, "Red");
    EXPECT_EQ(spawner->GetUnicorn("PINK")->unicornType, "Pink");
    EXPECT_EQ(spawner->GetEnemy("sootbat")->enemyType, "SootBat");
    EXPECT_EQ(spawner->GetUnicorn("Teal"), nullptr);
    EXPECT_EQ(spawner->GetEnemy(""), nullptr);
}

TEST_F(SpawnManagerTest, ClearanceBlocksOtherKindsButNotTheSameKind) {
    moreScene = [](engine::Scene& s) {
        // The three objects stand 6 apart, so a check of radius 1 at one of them meets that object
        // alone, and x = -3 lies midway between two.
        const std::pair<const char*, float> at[] = {{"Enemy", -6}, {"Life", 0}, {"Unicorn", 6}};
        for (const auto& [tag, x] : at) {
            engine::GameObject* go = s.CreateGameObject(tag);
            go->tag = tag;
            go->transform()->SetPosition({x, 0, 0});
            go->AddComponent<engine::CircleCollider2D>();
        }
    };
    StartGame();
    spawner->prevSpawnPosUni = {100, 100};
    struct Case {
        float x;
        const char* type;
        bool ok;
    };
    const Case cases[] = {
        {-6, "Unicorn", false}, {0, "Unicorn", false}, {6, "Unicorn", true}, {-6, "Enemy", true},
        {0, "Enemy", false},    {6, "Enemy", false},   {-6, "Life", false},  {0, "Life", true},
        {6, "Life", false},     {-3, "Unicorn", true},  // clear of everything
    };
    for (const auto& c : cases)
        EXPECT_EQ(spawner->ValidatePosition({c.x, 0}, 1.0f, c.type), c.ok)
            << c.type << " at " << c.x;
    // Next to where the previous unicorn came in: too close below half the radius.
    spawner->prevSpawnPosUni = {-3, 0};
    // Half of the radius 1 is 0.5. At -2.6 the distance to the previous unicorn is 0.4, too close;
    // at -2.4 it is 0.6 and passes.
    EXPECT_FALSE(spawner->ValidatePosition({-2.6f, 0}, 1.0f, "Unicorn"));
    EXPECT_TRUE(spawner->ValidatePosition({-2.4f, 0}, 1.0f, "Unicorn"));
    EXPECT_TRUE(spawner->ValidatePosition({-2.6f, 0}, 1.0f, "Life"));  // only unicorns keep apart
}

TEST_F(SpawnManagerTest, PlacementGivesUpOrPlacesAnywayWhenThereIsNoRoom) {
    moreScene = [](engine::Scene& s) {
        // Both walls are needed because a kind is not blocked by its own tag: the enemy wall stops
        // unicorns, the unicorn wall stops enemies, and either one stops pickups.
        Wall(s, "Enemy");
        Wall(s, "Unicorn");
    };
    StartGame();
    engine::LogCapture log;
    spawner->SpawnUnicorn();
    spawner->SpawnEnemy();
    spawner->SpawnLife();
    // `Count` has to compare whole messages here: the enemy message begins with the same words,
    // yet it must not raise this count to 3.
    EXPECT_EQ(log.Count("Too Many Attempts"), 2);  // the unicorn and the pickup
    EXPECT_EQ(log.Count("Too Many Attempts on enemy"), 1);
    EXPECT_EQ(spawner->unicornsInPlay->size(), 0u);
    EXPECT_EQ(spawner->enemiesInPlay->size(), 0u);
    EXPECT_EQ(spawner->livesInPlay->size(), 1u);  // pickups come regardless
    Step();
    EXPECT_EQ(Scene().Find("Unicorn"), nullptr);  // the wall's object is named "Wall Unicorn"
}

TEST_F(SpawnManagerTest, TimersWaitForRoomAndSpawnTheMomentThereIsSome) {
    preset.gravityScale = 0;  // the unicorns stay in play
    StartGame();
    spawner->spawn = true;
    spawner->maxEnemiesInPlay = 0;
    StepSeconds(3.5);
    ASSERT_EQ(spawner->unicornsInPlay->size(), 2u);
    EXPECT_GT(spawner->unicornSpawnCount, 1.4f);  // keeps counting while full
    // Makes room for one more. The timer is already past its delay, so the replacement comes on
    // the first frame that sees the gap, without a fresh wait.
    engine::Destroy(spawner->unicornsInPlay->Live().front());
    Step();  // destroyed at the end of that frame
    Step();
    EXPECT_EQ(spawner->unicornsInPlay->size(), 2u);
    // The spawn set the timer back to zero, so at most a frame's worth of time has gathered since.
    EXPECT_LT(spawner->unicornSpawnCount, 0.05f);
}

TEST_F(SpawnManagerTest, LifePickupsOnlyWhileLivesAreNotThree) {
    StartGame();
    spawner->spawn = true;
    // Both limits are zero so that no other actor can get in the way of the pickup or end up
    // changing the number of lives.
    spawner->maxUnicornsInPlay = 0;
    spawner->maxEnemiesInPlay = 0;
    StepSeconds(2);
    EXPECT_EQ(spawner->lifeSpawnCount, 0.0f);
    EXPECT_EQ(spawner->livesInPlay->size(), 0u);
    // Takes one life, which starts the pickup timer; 1.1 s is then enough for one to appear.
    game->HitEnemy();
    StepSeconds(1.1);
    EXPECT_EQ(spawner->livesInPlay->size(), 1u);
}

TEST_F(SpawnManagerTest, EnemiesWaitWhileTheCharacterCannotSteer) {
    PlayerTweenAnimatior* flights = nullptr;
    // Runs inside `StartGame`, so `flights` is set by the time it is used below.
    moreScene = [&](engine::Scene&) {
        flights = playerObject->AddComponent<PlayerTweenAnimatior>();
    };
    StartGame();
    spawner->spawn = true;
    spawner->maxUnicornsInPlay = 0;
    ASSERT_TRUE(flights->lockPlayerInput);  // locked from the start until the intro lands
    // Longer than the longest delay of 4 s, so the absence of enemies comes from the lock and not
    // from waiting. The timer itself stands at zero, which means a full delay still follows the
    // unlock.
    StepSeconds(5);
    EXPECT_EQ(spawner->enemySpawnCount, 0.0f);
    EXPECT_EQ(spawner->enemiesInPlay->size(), 0u);
    flights->lockPlayerInput = false;
    StepSeconds(4.1);  // the longest catching-game delay is the preset's 4 s
    EXPECT_EQ(spawner->enemiesInPlay->size(), 1u);
}

TEST_F(SpawnManagerTest, InvasionEnemiesComeQuicklyAndAtMostFive) {
    StartGame(Difficulty::Hard);
    EXPECT_EQ(spawner->spawnCheckRadius, 2.0f);
    EXPECT_EQ(spawner->gravityScale, 1.5f);
    spawner->spawn = true;
    // The limits are checked after each frame because the delay is drawn anew and actors come and
    // go; a look at the end alone could miss a brief breach.
    for (int i = 0; i < 120; ++i) {
        Step();
        EXPECT_GE(spawner->enemySpawnDelay, 0.1f);
        EXPECT_LE(spawner->enemySpawnDelay, 0.5f);
        EXPECT_LE(spawner->enemiesInPlay->size(), 5u);
        EXPECT_EQ(spawner->unicornsInPlay->size(), 0u);
    }
    // One every 0.1 to 0.5 s; those that fell past the bottom made room for more.
    EXPECT_GE(engine::Report::Number("enemiesSpawned"), 4);
}

TEST_F(SpawnManagerTest, TransitionStartStopsSpawningAndFadesEveryActor) {
    StartGame();
    spawner->spawn = true;
    StepSeconds(2.5);
    game->HitEnemy();
    // Direct calls add a pickup and an enemy without waiting for their timers, so the fade has
    // more than unicorns to clear.
    spawner->SpawnLife();
    spawner->SpawnEnemy();
    ASSERT_GT(spawner->unicornsInPlay->size(), 0u);
    spawner->TransitionStarted();
    // Spawning stops at once, while the actors get up to 0.6 s to fade and leave their pools. If
    // the timers kept running, new actors could appear during the fade.
    EXPECT_FALSE(spawner->spawn);
    StepSeconds(0.6);
    EXPECT_EQ(spawner->unicornsInPlay->size(), 0u);
    EXPECT_EQ(spawner->enemiesInPlay->size(), 0u);
    EXPECT_EQ(spawner->livesInPlay->size(), 0u);
}

}  // namespace
