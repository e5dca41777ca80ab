/*
 * Checks how the chosen character's animation set shapes the playable body: its flags, its cloud,
 * its idle clips and the values sent to the animator. StartWith builds a memory object holding the
 * choice and a character with its animator on a child, then steps one frame so that the components
 * have read the choice. The later tests call the movement methods directly, or from the physics
 * step where distance matters. The chosen set is held by the fixture as well, so a test that
 * starts twice has to release it in between.
 */
#include "shell/character_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene2d/animation_clip.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/animator_override_controller.h"
#include "presentation/game_fixture.h"
#include "shell/character_change.h"

using namespace engine;

namespace {

std::shared_ptr<AnimationClip> NamedClip(const std::string& name) {
    return AnimationClip::Create(name, {});
}

// There are no transitions between the states, so the animator stays in Idle whatever Velocity
// says. That lets a test read the idle clip from the animator even in the -5 pose.
std::shared_ptr<AnimatorController> CharacterStates() {
    auto c = AnimatorController::Create("Character");
    c->AddState("Idle", NamedClip("ZimmiIdle"));
    c->AddState("Walk", NamedClip("ZimmiWalk"));
    c->AddFloat("Velocity");
    c->AddBool("GameOver");
    return c;
}

class CharacterControllerTest : public gametest::GameFixture {
  protected:
    CharacterController* body = nullptr;
    Animator* animator = nullptr;
    Rigidbody2D* rb = nullptr;
    GameObject* cloud = nullptr;
    std::shared_ptr<AnimatorOverrideController> set;
    // The scene's content holds its controllers; the animator must not be their last owner
    // when CharacterChange swaps in the chosen set.
    std::shared_ptr<AnimatorController> sceneController = CharacterStates();

    // `setName` empty: no character chosen (the main character).
    void StartWith(const std::string& setName, float gravity = 0) {
        build = [this, setName, gravity](engine::Scene& s) {
            auto* memory = s.CreateGameObject("Memory")->AddComponent<MemoryBetweenScenes>();
            // With an empty name the set member is left as it was, so callers that start again
            // must have reset it.
            if (!setName.empty()) {
                set = AnimatorOverrideController::Create(CharacterStates(), setName);
                memory->selectedUnicorn = set;
            }
            GameObject* character = s.CreateGameObject("Character");
            rb = character->AddComponent<Rigidbody2D>();
            rb->SetGravityScale(gravity);
            character->AddComponent<BoxCollider2D>();
            GameObject* art = s.CreateGameObject("Art", character->transform());
            animator = art->AddComponent<Animator>();
            animator->SetRuntimeAnimatorController(sceneController);
            art->AddComponent<CharacterChange>();
            cloud = s.CreateGameObject("Cloud", character->transform());
            body = character->AddComponent<CharacterController>();
            body->cloudParts = cloud;
            // Index 0 is the clip for facing right and index 1 for facing left, in both lists.
            body->idles = {NamedClip("TavroIdleRight"), NamedClip("TavroIdleLeft")};
            body->Babyidles = {NamedClip("BabyIdleRight"), NamedClip("BabyIdleLeft")};
        };
        StartEngine();
        Step();
    }
};

struct SetCase {
    const char* setName;
    bool tavro, baby;
};

// Names are matched by a part of them and without regard to case: tavro_alt counts as Tavro, and
// PELLU big as a baby. The cloud shows when neither flag is set.
TEST_F(CharacterControllerTest, TheChosenSetDecidesTheFlagsTheCloudAndTheAnimatorsSet) {
    const SetCase cases[] = {
        {"", false, false},           {"TavroSet", true, false}, {"tavro_alt", true, false},
        {"LilSisSet", false, true},   {"pellu", false, true},    {"PELLU big", false, true},
        {"SnuffinSet", false, false}, {"Fennick", false, false},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.setName);
        StartWith(c.setName);
        EXPECT_EQ(body->isTavro, c.tavro);
        EXPECT_EQ(body->isBaby, c.baby);
        EXPECT_EQ(cloud->activeSelf(), !c.tavro && !c.baby);
        EXPECT_EQ(body->animator.Get(), animator);  // found on a child
        // The first case chooses no set, so there is nothing to compare the animator's controller
        // with.
        if (set) {
            EXPECT_EQ(animator->runtimeAnimatorController(), set);
        }
        TearDown();
        // Released after the scene has gone, so that the next case cannot be compared with this
        // one's set.
        set.reset();
    }
}

// A direction of 1 or -1 updates the facing even at rest, while a call without a direction leaves
// it. The idle clip in the set is checked a frame after each call.
TEST_F(CharacterControllerTest, TheBrothersIdleFollowsTheLastWalkingDirection) {
    StartWith("TavroSet");
    body->AnimationMovement(true, 1);
    Step();
    EXPECT_EQ(std::shared_ptr<AnimationClip>((*set)["Idle"]), body->idles[0]);
    body->AnimationMovement(false, -1);  // resting still turns him
    Step();
    EXPECT_EQ(std::shared_ptr<AnimationClip>((*set)["Idle"]), body->idles[1]);
    body->AnimationMovement(true);  // the transition pose keeps the facing
    Step();
    EXPECT_FALSE(body->movedRight);
    EXPECT_EQ(std::shared_ptr<AnimationClip>((*set)["Idle"]), body->idles[1]);
    EXPECT_EQ(animator->currentClip(), body->idles[1]);
}

TEST_F(CharacterControllerTest, TheBabySistersIdleUsesHerOwnClipsAndOtherSetsKeepTheirs) {
    StartWith("LilSisSet");
    body->AnimationMovement(true, 1);
    Step();
    EXPECT_EQ(std::shared_ptr<AnimationClip>((*set)["Idle"]), body->Babyidles[0]);
    TearDown();
    set.reset();

    StartWith("SnuffinSet");
    body->AnimationMovement(true, 1);
    Step();
    // For a set that is neither Tavro nor baby, walking must not write any override, so its own
    // idle stays in use.
    EXPECT_EQ(set->overridesCount(), 0u);
}

// The value is set during the call, without a frame in between. Moving without a direction gives
// the pose value -5, moving with one gives the direction, resting gives 0, and Move passes on its
// horizontal velocity.
TEST_F(CharacterControllerTest, AnimatorVelocityFollowsMovesAndPoses) {
    StartWith("");
    body->AnimationMovement(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), -5);
    body->AnimationMovement(true, -1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), -1);
    EXPECT_FALSE(body->movedRight);
    body->AnimationMovement(false, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0);
    EXPECT_TRUE(body->movedRight);
    body->AnimationMovement(false);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0);
    body->Move({3, 0});
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 3);
}

// Moves the body from the physics step so that each step adds velocity x step.
class Mover : public Component {
  public:
    CharacterController* body = nullptr;
    glm::vec2 velocity{0.0f};
    void FixedUpdate() override { body->Move(velocity); }
};

TEST_F(CharacterControllerTest, MoveAdvancesTheBodyByVelocityTimesTheStepAndLockingHoldsIt) {
    StartWith("");
    Mover* mover = body->gameObject()->AddComponent<Mover>();
    mover->body = body;
    mover->velocity = {5, 0};
    body->LockRb(false);
    const float x0 = body->transform()->Position().x;
    Step(30);  // 0.5 s: 25 steps of 0.02 s
    // Each physics step adds 5 x 0.02 = 0.1, so 25 steps make 2.5. The tolerance of 0.15 allows
    // for one step more or less.
    EXPECT_NEAR(body->transform()->Position().x - x0, 5 * 0.5f, 0.15f);

    // The mover keeps calling Move with the same velocity, so the frozen constraints alone must
    // hold the body in place.
    body->LockRb(true);
    const float x1 = body->transform()->Position().x;
    Step(30);
    EXPECT_NEAR(body->transform()->Position().x, x1, 1e-3);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezeAll);
}

// Gravity is on here, unlike in the other tests, so a height left free would show as a fall.
TEST_F(CharacterControllerTest, UnlockingKeepsTheHeightFrozenAndThePhysicsStepKeepsItUpright) {
    StartWith("", 1.0f);
    body->LockRb(false);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
    // Unlocking leaves rotation free. At 360 degrees a second, 25 steps would add up to 180
    // degrees if the angle were not set back.
    rb->SetAngularVelocity(360);
    const float y0 = body->transform()->Position().y;
    Step(30);
    EXPECT_NEAR(body->transform()->Position().y, y0, 1e-3);  // gravity does not pull it down
    // Each step starts upright, so the spin never adds up beyond one step's turn (7.2 deg).
    EXPECT_LT(std::abs(rb->rotation()), 7.5f);
}

}  // namespace
