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
    PlayerScript* playerScript = nullptr;
    engine::GameObject* dropped = nullptr;

    void Drop(const char* tag) {
        extra = [this, tag](engine::Scene& s, GameManager& gm) {
            engine::GameObject* player = s.CreateGameObject("Player");
            playerScript = player->AddComponent<PlayerScript>();
            gm.player = player;
            engine::GameObject* box = s.CreateGameObject("HitBox", player->transform());
            box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            box->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
            box->AddComponent<HitBoxScript>();

            dropped = s.CreateGameObject(tag);
            dropped->tag = tag;
            dropped->transform()->SetPosition({0, 1.5f, 0});
            dropped->AddComponent<engine::SpriteRenderer>();
            dropped->AddComponent<engine::Rigidbody2D>();
            auto* collider = dropped->AddComponent<engine::CircleCollider2D>();
            if (std::string(tag) == "Enemy") {
                auto* enemy = dropped->AddComponent<EnemyDisplay>();
                enemy->hurtBox = collider;
                enemy->hitBox = collider;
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
        engine::Ref<engine::GameObject> alive(dropped);
        StepSeconds(0.5);
        ASSERT_TRUE(alive);
        EXPECT_EQ(game->playerLives, transitioning ? 3 : 2);
        EXPECT_FALSE(enemy->hurtBox->enabled());  // harmless from the first touch on
        StepSeconds(0.5);
        ASSERT_TRUE(alive);
        EXPECT_GT(enemy->sprite->color.a, 0.0f);  // fading over 2 s while it bounces away
        EXPECT_LT(enemy->sprite->color.a, 0.9f);
        StopEngine();
    }
}

TEST_F(HitBoxScriptTest, APickupGivesALifeOnlyOutsideTransitionsAndIsAlwaysTaken) {
    struct Case {
        bool transitioning;
        int livesBefore, livesAfter;
    };
    const Case cases[] = {{false, 2, 3}, {true, 2, 2}, {false, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "transitioning " << c.transitioning << " lives " << c.livesBefore);
        Drop("Life");
        StartGame();
        playerScript->transitioning = c.transitioning;
        game->playerLives = c.livesBefore;
        engine::Ref<engine::GameObject> pickup(dropped);
        StepSeconds(0.5);
        EXPECT_EQ(game->playerLives, c.livesAfter);
        EXPECT_FALSE(pickup);
        StopEngine();
    }
}

}  // namespace
