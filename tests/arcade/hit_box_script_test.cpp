/*
 * Drops an enemy or a life pickup onto the character's hit box and checks what the contact does to
 * lives, colliders, sprite and sounds. Drop stores a scene builder, StartGame runs it, and
 * stepping the engine lets physics bring the two together. Tests therefore call Drop first, then
 * StartGame, and change the player or game state before the object lands.
 */
#include "arcade/hit_box_script.h"

#include <gtest/gtest.h>

#include <memory>

#include "arcade/enemy_display.h"
#include "arcade/game_scene_fixture.h"
#include "arcade/life_display.h"
#include "arcade/player_script.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/sprite_renderer.h"

namespace {

// The character's solid box, with an enemy or a pickup dropping onto it.
class HitBoxScriptTest : public arcadetest::GameSceneFixture {
  protected:
    // Both pointers are filled in by the builder, so they are usable only after StartGame and go
    // stale once their object is destroyed or the engine stops.
    PlayerScript* playerScript = nullptr;
    engine::GameObject* dropped = nullptr;

    // `twoColliders`: an enemy like the real one, with two solid circles that touch the box
    // in the same physics step.
    void Drop(const char* tag, bool twoColliders = false) {
        // The lambda keeps the tag as a bare pointer and runs later, so the tag must outlive
        // StartGame; string literals do.
        extra = [this, tag, twoColliders](engine::Scene& s, GameManager& gm) {
            engine::GameObject* player = s.CreateGameObject("Player");
            playerScript = player->AddComponent<PlayerScript>();
            gm.player = player;
            engine::GameObject* box = s.CreateGameObject("HitBox", player->transform());
            auto* boxBody = box->AddComponent<engine::Rigidbody2D>();
            if (twoColliders) {
                // Like the character's body: dynamic, held in place.
                boxBody->SetGravityScale(0);
                boxBody->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
            } else {
                boxBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
            }
            box->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
            box->AddComponent<HitBoxScript>();

            dropped = s.CreateGameObject(tag);
            dropped->tag = tag;
            // With the box centred on the origin its top is at 0.5. The 0.45 circle then starts
            // 0.55 above it and the 0.36 circle 0.64 above.
            dropped->transform()->SetPosition({0, 1.5f, 0});
            dropped->AddComponent<engine::SpriteRenderer>();
            dropped->AddComponent<engine::Rigidbody2D>();
            auto* collider = dropped->AddComponent<engine::CircleCollider2D>();
            // Converted to std::string because comparing two char pointers would compare
            // addresses, not text.
            if (std::string(tag) == "Enemy") {
                auto* enemy = dropped->AddComponent<EnemyDisplay>();
                // A single collider fills both roles; with two, the outer circle stays the hurt
                // box and the inner one becomes the hit box.
                enemy->hurtBox = collider;
                enemy->hitBox = collider;
                if (twoColliders) {
                    collider->SetRadius(0.45f);
                    auto* inner = dropped->AddComponent<engine::CircleCollider2D>();
                    inner->SetRadius(0.36f);
                    enemy->hitBox = inner;
                }
            } else {
                dropped->AddComponent<LifeDisplay>();
            }
        };
    }
};

TEST_F(HitBoxScriptTest, AnEnemyCostsALifeOutsideTransitionsAndBouncesAwayAlways) {
    for (bool transitioning : {false, true}) {
        SCOPED_TRACE(transitioning ? "during a transition" : "while playing");
        Drop("Enemy");
        StartGame();
        playerScript->transitioning = transitioning;
        auto* enemy = dropped->GetComponent<EnemyDisplay>();
        // The Ref turns false when the object is destroyed, so the asserts below stop the test
        // before it reads a dead enemy.
        engine::Ref<engine::GameObject> alive(dropped);
        StepSeconds(0.5);
        ASSERT_TRUE(alive);
        EXPECT_EQ(game->playerLives, transitioning ? 3 : 2);
        EXPECT_FALSE(enemy->hurtBox->enabled());  // harmless from the first touch on
        StepSeconds(0.5);
        ASSERT_TRUE(alive);
        // About one second has been stepped in all, so a 2 s fade cannot be over, while the bound
        // below 0.9 shows that it has begun.
        EXPECT_GT(enemy->sprite->color.a, 0.0f);  // fading over 2 s while it bounces away
        EXPECT_LT(enemy->sprite->color.a, 0.9f);
        // Ends this scene so that the next pass builds its own, with fresh lives and a new enemy.
        StopEngine();
    }
}

TEST_F(HitBoxScriptTest, AnEnemyWithTwoSolidCollidersCostsOneLife) {
    Drop("Enemy", true);
    // The circles' lower edges are 0.09 apart, which a speed of 20 covers in 0.0045 s.
    StartGame();
    // Falling fast, as bats do: both circles reach the box within one physics step.
    dropped->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -20});
    StepSeconds(1.0);
    // Counting both contacts would leave one life and play the sound twice.
    EXPECT_EQ(game->playerLives, 2);
    EXPECT_EQ(PlayedCount("Boing"), 1);
}

TEST_F(HitBoxScriptTest, APickupGivesALifeOnlyOutsideTransitionsAndIsAlwaysTaken) {
    struct Case {
        bool transitioning;
        int livesBefore, livesAfter;
    };
    // The last case starts at three lives, where a pickup adds nothing.
    const Case cases[] = {{false, 2, 3}, {true, 2, 2}, {false, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "transitioning " << c.transitioning << " lives " << c.livesBefore);
        Drop("Life");
        StartGame();
        playerScript->transitioning = c.transitioning;
        // Set after StartGame, since the manager does not exist before it.
        game->playerLives = c.livesBefore;
        engine::Ref<engine::GameObject> pickup(dropped);
        StepSeconds(0.5);
        EXPECT_EQ(game->playerLives, c.livesAfter);
        EXPECT_FALSE(pickup);
        StopEngine();
    }
}

}  // namespace
