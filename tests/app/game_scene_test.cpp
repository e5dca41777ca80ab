// The assembled game scene: the actor templates carry the tags and parts the game rules rely
// on, and the start order keeps the opening transition's first start event away from the
// character, which flies its own opening and hands the view to the player camera.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/game_scene_builder.h"
#include "app/game_start.h"
#include "arcade/enemy_display.h"
#include "arcade/game_manager.h"
#include "arcade/life_display.h"
#include "arcade/player_script.h"
#include "arcade/unicorn_display.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/virtual_camera.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"

namespace {

class GameSceneTest : public apptest::AppFixture {};

TEST_F(GameSceneTest, ActorTemplatesCarryTheirTagsAndParts) {
    build = [](engine::Scene&) {};
    StartEngine();
    struct Case {
        engine::ObjectTemplate tmpl;
        const char* tag;
    } cases[] = {
        {UnicornTemplate(), "Unicorn"}, {EnemyTemplate(), "Enemy"}, {LifeTemplate(), "Life"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::GameObject* go = engine::Instantiate(c.tmpl);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->tag, c.tag);
        auto* rb = go->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_FALSE(rb->simulated()) << "the spawner switches the body on once placed";
        EXPECT_NE(go->GetComponentInChildren<engine::Collider2D>(), nullptr);
    }
    engine::GameObject* unicorn = engine::Instantiate(UnicornTemplate());
    auto* u = unicorn->GetComponent<UnicornDisplay>();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(u->hurtBox && u->hitBox);
    EXPECT_FALSE(u->hurtBox->isTrigger()) << "the character's trigger catches a solid collider";
    // One animator state per unicorn kind, named after it.
    auto* animator = unicorn->GetComponent<engine::Animator>();
    for (const char* state : {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"}) {
        animator->Play(state);
        EXPECT_EQ(animator->currentStateName(), state);
    }
    engine::GameObject* enemy = engine::Instantiate(EnemyTemplate());
    auto* e = enemy->GetComponent<EnemyDisplay>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->hurtBox && e->hitBox && e->_ps);
    EXPECT_EQ(enemy->GetComponent<engine::Animator>()->currentStateName(), "SootBat")
        << "the bat is the default";
}

TEST_F(GameSceneTest, TheCharacterFliesItsOwnOpeningAndTheViewMovesToItsCamera) {
    engine::PlayerPrefs::SetInt("Difficulty", 0);
    build = [](engine::Scene& s) { BuildGameScene(s); };
    StartEngine();
    Step(2);
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* player = gm->GetPlayer();
    ASSERT_NE(player, nullptr);
    auto* script = player->GetComponent<PlayerScript>();
    auto* flights = player->GetComponent<PlayerTweenAnimatior>();
    ASSERT_TRUE(script && flights);
    ASSERT_NE(gm->GetLevelTransition(), nullptr);
    // Had the opening's first start event reached the character, it would be transitioning
    // with its flight pose (Velocity -5) at once; the opening flight takes that pose at 0.5 s.
    EXPECT_FALSE(script->transitioning);
    auto* animator = player->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);
    EXPECT_TRUE(flights->lockPlayerInput);
    ASSERT_TRUE(flights->initalVirtualCam && flights->virtualCamera);
    EXPECT_EQ(flights->initalVirtualCam->priority, 10);
    EXPECT_EQ(engine::VirtualCamera::Live(), flights->initalVirtualCam.Get());

    StepSeconds(0.3);
    EXPECT_EQ(engine::VirtualCamera::Live(), flights->virtualCamera.Get());
    StepSeconds(0.3);
    EXPECT_EQ(animator->GetFloat("Velocity"), -5.0f) << "the intro is over at 0.5 s";
    // The first transition ends at 0.5 s + T (3 s): the character may steer, nothing is over.
    StepSeconds(2.7);
    EXPECT_FALSE(script->canMove);
    StepSeconds(0.3);
    EXPECT_TRUE(script->canMove);
    EXPECT_FALSE(script->transitioning);
    EXPECT_FALSE(gm->gameOver);
}

}  // namespace
