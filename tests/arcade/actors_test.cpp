/*
 * Checks when actors leave the playfield and what follows: a lost life, an entry taken from a
 * list, or a trail that stays or goes. ActorsTest places single actors at chosen spots with
 * gravity off, starts them with Init and steps a few frames, while CatchingTest lets a unicorn
 * fall onto a character's trigger. Both fixtures set the same static screen bounds in SetUp, so
 * positions can be compared across tests. StartGame has to run before an actor is made, because
 * the helpers build into the running scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "arcade/actor_list.h"
#include "arcade/caught_unicorn.h"
#include "arcade/enemy_display.h"
#include "arcade/game_scene_fixture.h"
#include "arcade/life_display.h"
#include "arcade/off_screen.h"
#include "arcade/partical_auto_distruct.h"
#include "arcade/player_script.h"
#include "arcade/touch_input_manager.h"
#include "arcade/unicorn_display.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/sprite_renderer.h"

namespace {

// The cases sit on both sides of each limit. With bounds of 8 and 0.3, x = -9 still counts as on
// screen and -9.01 does not; going down, the limit lies between -5.2 and -5.31. Later tests rely
// on these numbers when they place actors at y = -6 or x = 9.5.
TEST(OffScreenTest, BelowTheBottomOrBeyondASide) {
    const glm::vec2 bounds{8.0f, 0.3f};
    struct Case {
        glm::vec3 p;
        bool off;
    };
    const Case cases[] = {
        {{0, -5.2f, 0}, false}, {{0, -5.31f, 0}, true}, {{0, 50, 0}, false},  // above is fine
        {{-9, 0, 0}, false},    {{-9.01f, 0, 0}, true}, {{9.01f, 0, 0}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOffScreen(c.p, bounds), c.off) << c.p.x << "," << c.p.y;
}

class ActorsTest : public arcadetest::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        TouchInputManager::screenBounds() = {8.0f, 0.3f};
    }
    // Builds an object with the components the actor types share and returns the actor without
    // calling Init, so each test picks the Init overload and the list it needs.
    template <class T>
    T* MakeActor(const char* tag, glm::vec3 at) {
        // The scope stays open until the return, so the collider is already assigned to hurtBox
        // when it closes.
        engine::BuildScope scope;
        engine::GameObject* go = Scene().CreateGameObject(tag);
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SpriteRenderer>();
        // Without gravity the actor stays where the test put it, and leaving the screen depends on
        // SetPosition alone.
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        T* actor = go->template AddComponent<T>();
        // Resolved at compile time for each T, so the template also accepts an actor type that has
        // no hurtBox member.
        if constexpr (requires { actor->hurtBox; }) actor->hurtBox = collider;
        return actor;
    }
    std::shared_ptr<Unicorn> red = std::make_shared<Unicorn>("Red", engine::Color::Red());
};

// At y = -6 the unicorn is below the bottom limit from the start, so two frames are enough to
// remove it. It leaves the list in both passes; only the life count differs, 3 to 2 or still 3.
// The preset has to be changed before StartGame.
TEST_F(ActorsTest, AMissedUnicornCostsALifeOnlyWhenThePresetSaysSo) {
    for (bool canLose : {true, false}) {
        preset.canLoseLives = canLose;
        StartGame();
        auto list = std::make_shared<ActorList>();
        UnicornDisplay* u = MakeActor<UnicornDisplay>("Unicorn", {0, -6, 0});
        u->Init(red, list, 0);
        list->Add(u->gameObject());
        Step(2);
        EXPECT_EQ(game->playerLives, canLose ? 2 : 3);
        EXPECT_TRUE(list->empty());
        StopEngine();
    }
}

// The Init overload that takes the caught list turns off both hurtOnExit and the hurtBox. Both
// unicorns start beyond the side limit of 9, and each removes one entry on its way out: 3 - 2
// leaves 1.
TEST_F(ActorsTest, DeliveryUnicornsNeverCostALifeAndEachTakesOneCaughtEntry) {
    StartGame();
    auto caught =
        std::make_shared<CaughtUnicornList>(3, CaughtUnicorn{red, "Red", engine::Color::Red()});
    for (float x : {-9.5f, -10.0f}) {
        UnicornDisplay* u = MakeActor<UnicornDisplay>("Unicorn", {x, 0, 0});
        u->Init(red, caught);
        EXPECT_FALSE(u->hurtOnExit);
        EXPECT_FALSE(u->hurtBox->enabled());
    }
    Step(2);
    EXPECT_EQ(caught->size(), 1u);
    EXPECT_EQ(game->playerLives, 3);
}

TEST_F(ActorsTest, AFadingUnicornCannotBeCaughtButStillCountsAsMissed) {
    StartGame();
    auto list = std::make_shared<ActorList>();
    UnicornDisplay* u = MakeActor<UnicornDisplay>("Unicorn", {0, 0, 0});
    u->Init(red, list, 0);
    list->Add(u->gameObject());
    // Disables the hurtBox at once, but the exit check goes by position, so moving the fading
    // unicorn below the screen still costs a life.
    u->MidTransition();
    EXPECT_FALSE(u->hurtBox->enabled());
    u->transform()->SetPosition({0, -6, 0});
    Step(2);
    EXPECT_EQ(game->playerLives, 2);
    EXPECT_TRUE(list->empty());
}

// The first sample falls at 0.25 s, halfway, where alpha must lie strictly between 1 and 0. The
// second falls at 0.55 s, just past the end, when the object must have left its list.
TEST_F(ActorsTest, MidTransitionFadesOverHalfASecondThenRemoves) {
    StartGame();
    auto list = std::make_shared<ActorList>();
    LifeDisplay* life = MakeActor<LifeDisplay>("Life", {0, 0, 0});
    life->Init(list, 0);
    list->Add(life->gameObject());
    life->MidTransition();
    StepSeconds(0.25);
    EXPECT_GT(life->sprite->color.a, 0.0f);
    EXPECT_LT(life->sprite->color.a, 1.0f);
    EXPECT_FALSE(life->hitBox->enabled());
    StepSeconds(0.3);
    EXPECT_TRUE(list->empty());
}

// Once the enemy is past the side, its trail must have no parent and keep its world position of
// 9.5. The samples at about 4.9 s and 5.1 s bracket the five seconds it has left.
TEST_F(ActorsTest, EnemyTrailsStayBehindAndGoFiveSecondsLater) {
    StartGame();
    engine::GameObject* trailObject = nullptr;
    EnemyDisplay* bat = nullptr;
    {
        engine::BuildScope scope;
        bat = MakeActor<EnemyDisplay>("Enemy", {0, 0, 0});
        trailObject = Scene().CreateGameObject("Trail", bat->transform());
        bat->_ps = trailObject->AddComponent<engine::ParticleSystem>();
        trailObject->AddComponent<ParticalAutoDistruct>();
    }
    bat->Init(std::make_shared<Enemy>("SootBat", engine::Color::Black()),
              std::make_shared<ActorList>(), 0);
    // A Ref tests false once its object is destroyed, which the raw pointer cannot tell.
    engine::Ref<engine::GameObject> trail(trailObject);
    bat->transform()->SetPosition({9.5f, 0, 0});
    Step(2);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->transform()->Parent(), nullptr);
    EXPECT_NEAR(trail->transform()->Position().x, 9.5f, 1e-4);
    StepSeconds(4.9);
    EXPECT_TRUE(trail);
    StepSeconds(0.2);
    EXPECT_FALSE(trail);
}

TEST_F(ActorsTest, IcecreamNeverLeavesATrail) {
    StartGame();
    EnemyDisplay* cone = nullptr;
    engine::GameObject* trailObject = nullptr;
    {
        engine::BuildScope scope;
        cone = MakeActor<EnemyDisplay>("Enemy", {0, 0, 0});
        trailObject = Scene().CreateGameObject("Trail", cone->transform());
        cone->_ps = trailObject->AddComponent<engine::ParticleSystem>();
    }
    // The enemy's name makes the difference here: for this one Init switches emission off, and the
    // trail stays a child, so it is destroyed along with its parent.
    cone->Init(std::make_shared<Enemy>("Icecream", engine::Color::White()),
               std::make_shared<ActorList>(), 0);
    EXPECT_FALSE(cone->_ps->emission.enabled);
    engine::Ref<engine::GameObject> trail(trailObject);
    cone->transform()->SetPosition({-9.5f, 0, 0});
    Step(2);
    EXPECT_FALSE(trail);  // went with the cone
}

}  // namespace

namespace {

// The character's own trigger catches unicorns; during a flight they vanish uncounted.
class CatchingTest : public arcadetest::GameSceneFixture {
  protected:
    PlayerScript* player = nullptr;
    void SetUp() override {
        GameSceneFixture::SetUp();
        TouchInputManager::screenBounds() = {8.0f, 0.3f};
        // Fills player while the scene is being built, so the pointer is usable only after
        // StartGame.
        extra = [this](engine::Scene& s, GameManager& gm) {
            engine::GameObject* go = s.CreateGameObject("Player");
            // A kinematic body ignores gravity, so the character stays put while the unicorn
            // falls.
            go->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                engine::RigidbodyType2D::Kinematic);
            auto* trigger = go->AddComponent<engine::BoxCollider2D>();
            trigger->SetSize({2, 1});
            trigger->SetIsTrigger(true);
            player = go->AddComponent<PlayerScript>();
            gm.player = go;
        };
    }
    // A spawned red unicorn falling onto the character.
    engine::GameObject* DropUnicorn(std::shared_ptr<ActorList> list) {
        engine::GameObject* go = nullptr;
        {
            engine::BuildScope scope;
            go = Scene().CreateGameObject("Unicorn");
            go->tag = "Unicorn";
            go->transform()->SetPosition({0, 1.5f, 0});
            go->AddComponent<engine::SpriteRenderer>();
            go->AddComponent<engine::Rigidbody2D>();
            go->AddComponent<engine::CircleCollider2D>();
            go->AddComponent<UnicornDisplay>();
        }
        // Runs after the build scope has closed, which is why go is declared outside it.
        go->GetComponent<UnicornDisplay>()->Init(
            std::make_shared<Unicorn>("Red", engine::Color::Red()), list, 1);
        list->Add(go);
        return go;
    }
};

// The unicorn disappears and leaves its list in both passes. Only outside a transition does it add
// 1 to the goal count, enter the caught list and play a sound.
TEST_F(CatchingTest, CaughtOutsideTransitionsCountedAndKeptForDelivery) {
    for (bool transitioning : {false, true}) {
        SCOPED_TRACE(transitioning ? "during a transition" : "while playing");
        StartGame();
        player->transitioning = transitioning;
        auto list = std::make_shared<ActorList>();
        engine::Ref<engine::GameObject> unicorn(DropUnicorn(list));
        engine::AudioEngine::ClearPlays();
        StepSeconds(0.6);
        EXPECT_FALSE(unicorn);
        EXPECT_TRUE(list->empty());
        EXPECT_EQ(game->currentGoalValue, transitioning ? 0 : 1);
        // An assertion that stops the test, because front() on an empty list would be undefined.
        ASSERT_EQ(game->GetCaughtUnicorns()->size(), transitioning ? 0u : 1u);
        if (!transitioning) {
            EXPECT_EQ(game->GetCaughtUnicorns()->front().unicornName, "Red");
            EXPECT_EQ(Played(), (std::vector<std::string>{"Catch"}));
        }
        StopEngine();
    }
}

}  // namespace
