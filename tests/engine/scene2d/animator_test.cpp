/*
 * Runs animators on a small controller and checks after given numbers of steps which state is
 * current and which sprite the renderer shows. The fixture builds a fresh controller with the
 * states Idle, Walk and Jump for each test, and the tests steer it through parameters, Play or a
 * change of controller. The animators are made in the build callback, so their pointers are set
 * only once StartEngine has run. Parameter changes take effect at the next step, while Play and a
 * swapped controller show their sprite at once. Time is counted in steps of 1/60 s, so a frame at
 * 10 fps lasts 6 steps.
 */
#include "engine/scene2d/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/scene2d/scene2d_fixture.h"
#include "engine/scene2d/sprite_renderer.h"

using namespace engine;

namespace {

// The sprites carry nothing but a name made of the clip's name and the frame index, so the third
// frame of walk is recognised as "walk2".
std::shared_ptr<AnimationClip> Clip(const std::string& name, int frames, float fps = 10,
                                    bool loop = true) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < frames; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = name + std::to_string(i);
        sprites.push_back(s);
    }
    return AnimationClip::Create(name, sprites, fps, loop);
}

class AnimatorTest : public enginetest::Scene2DFixture {
  protected:
    std::shared_ptr<AnimatorController> controller = AnimatorController::Create("Character");
    std::shared_ptr<AnimationClip> idle = Clip("idle", 2), walk = Clip("walk", 4),
                                   jump = Clip("jump", 3, 10, false);

    void SetUp() override {
        controller->AddState("Idle", idle);
        controller->AddState("Walk", walk);
        controller->AddState("Jump", jump);
        controller->AddFloat("Velocity");
        controller->AddBool("GameOver");
        controller->AddTrigger("Jump");
        // This transition and the next share the threshold 0.1 and point in opposite directions: a
        // Velocity of 5 leads from Idle to Walk, and 0 leads back.
        controller->AddTransition("Idle", "Walk",
                                  {{AnimatorConditionMode::Greater, "Velocity", 0.1f}});
        controller->AddTransition("Walk", "Idle",
                                  {{AnimatorConditionMode::Less, "Velocity", 0.1f}});
        // The state and the trigger are both called Jump but are separate things. The transition
        // starts from any state, so a trigger that stayed set would lead into Jump again and
        // again.
        controller->AddAnyStateTransition("Jump", {{AnimatorConditionMode::If, "Jump"}});
        // There is no condition here, only an exit time of 1, which is one full play of the clip.
        controller->AddTransition("Jump", "Idle", {}, true, 1.0f);
    }

    // The SpriteRenderer is added along with the Animator because Shown reads the current frame
    // from it.
    Animator* MakeAnimated(engine::Scene& s, std::shared_ptr<RuntimeAnimatorController> c,
                           const char* name = "hero") {
        GameObject* go = s.CreateGameObject(name);
        go->AddComponent<SpriteRenderer>();
        auto* a = go->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(std::move(c));
        return a;
    }
    static std::string Shown(Animator* a) {
        auto* r = a->GetComponent<SpriteRenderer>();
        return r->sprite ? r->sprite->name : "";
    }
};

TEST_F(AnimatorTest, ParametersDriveTransitionsTriggersAreUsedUpAndExitTimesWait) {
    Animator* a = nullptr;
    build = [&](engine::Scene& s) { a = MakeAnimated(s, controller); };
    StartEngine(64, 36);
    // The first state and its first frame are in place right after the start, before any step of
    // the test.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(Shown(a), "idle0");

    a->SetFloat("Velocity", 5);
    Step();
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a->GetFloat("Velocity"), 5);

    a->SetTrigger("Jump");
    Step();
    EXPECT_EQ(a->currentStateName(), "Jump");
    Step();
    EXPECT_EQ(a->currentStateName(), "Jump") << "the trigger was used up, so Jump does not restart";
    // 3 frames at 10 fps: the exit time (the end of the clip) comes after 0.3 s (18 steps).
    Step(16);
    // Jump was entered 17 steps ago, which is 0.283 s: the last of the three frames is showing and
    // the exit time is one step away.
    EXPECT_EQ(a->currentStateName(), "Jump");
    EXPECT_EQ(Shown(a), "jump2");
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Leaving Jump and going on to Walk take two steps: the step that reaches Idle does not follow
    // Idle's own transition as well, although its condition already holds.
    Step();
    EXPECT_EQ(a->currentStateName(), "Walk") << "Velocity is still 5";

    a->SetFloat("Velocity", 0);
    a->SetBool("GameOver", true);
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->GetBool("GameOver"));
}

TEST_F(AnimatorTest, FramesFollowTheClipRateAndLoopAndPlayJumpsToAState) {
    Animator* a = nullptr;
    build = [&](engine::Scene& s) { a = MakeAnimated(s, controller); };
    StartEngine(64, 36);
    a->SetFloat("Velocity", 1);  // stays in Walk
    a->Play("Walk");
    EXPECT_EQ(Shown(a), "walk0");
    // 4 frames at 10 fps, 60 steps a second: frame k from step 6k on.
    const struct {
        int steps;
        const char* frame;
    } table[] = {{5, "walk0"}, {1, "walk1"}, {12, "walk3"}, {6, "walk0"}, {6, "walk1"}};
    // The steps add up from row to row: 5, 6, 18, 24 and 30. At 24 the clip of 4 x 6 steps has
    // played once and starts over with walk0.
    for (const auto& row : table) {
        Step(row.steps);
        EXPECT_EQ(Shown(a), row.frame) << "after " << row.steps << " more steps";
    }
    // The normalized time is not wrapped when the clip loops: 0.5 s of a 0.4 s clip gives 1.25.
    EXPECT_NEAR(a->normalizedTime(), 30.0f / 60 / 0.4f, 1e-3);
    a->speed = 0;
    Step(10);
    EXPECT_EQ(Shown(a), "walk1");
    // Half of a four-frame clip is frame 2. It shows at once, even though speed is still 0.
    a->Play("Walk", 0.5f);
    EXPECT_EQ(Shown(a), "walk2");
}

TEST_F(AnimatorTest, AnOverrideSetReplacesClipsForEveryAnimatorUsingIt) {
    auto set = AnimatorOverrideController::Create(controller, "Tavro");
    Animator *a = nullptr, *b = nullptr, *plain = nullptr;
    build = [&](engine::Scene& s) {
        a = MakeAnimated(s, set, "a");
        b = MakeAnimated(s, set, "b");
        plain = MakeAnimated(s, controller, "plain");
    };
    StartEngine(64, 36);
    EXPECT_EQ(Shown(a), "idle0") << "no override yet: the controller's clip";

    (*set)["Idle"] = Clip("tavroIdle", 2);
    // Both animators that use the set pick up the new clip at the next step without being told.
    // The one on the plain controller keeps its own clip.
    Step();
    EXPECT_EQ(Shown(a), "tavroIdle0");
    EXPECT_EQ(Shown(b), "tavroIdle0");
    EXPECT_EQ(Shown(plain), "idle0");
    set->SetOverride("Idle", Clip("tavroIdleLeft", 2));
    Step();
    EXPECT_EQ(Shown(a), "tavroIdleLeft0");
    // The second clip for Idle replaced the first under the same key, so there is still one
    // override.
    EXPECT_EQ(set->overridesCount(), 1u);

    // By the controller clip's name too; the state name wins where both are set.
    set->SetOverride("walk", Clip("tavroWalk", 4));
    a->SetFloat("Velocity", 1);
    Step();
    EXPECT_EQ(Shown(a), "tavroWalk0");
    std::shared_ptr<AnimationClip> bound = (*set)["walk"];
    EXPECT_EQ(bound->name, "tavroWalk");

    // Swapping controllers at run time keeps the state and the parameters that still exist.
    plain->SetFloat("Velocity", 2);
    Step();
    ASSERT_EQ(plain->currentStateName(), "Walk");
    // The sprite is checked without a step in between, so the swap itself has to bind the
    // overriding clip for the state it kept.
    plain->SetRuntimeAnimatorController(set);
    EXPECT_EQ(plain->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(plain->GetFloat("Velocity"), 2);
    EXPECT_EQ(Shown(plain), "tavroWalk0");

    // A swap away from a controller that only this animator still holds carries its
    // parameters over too.
    auto lone = AnimatorController::Create("Lone");
    lone->AddState("Idle", idle);
    lone->AddFloat("Velocity");
    // Moving lone in leaves the override controller as its only holder, and b as the only holder
    // of that. The swap two lines down therefore releases both, and Velocity has to be carried
    // over before its declaration is gone.
    b->SetRuntimeAnimatorController(AnimatorOverrideController::Create(std::move(lone), "Only"));
    b->SetFloat("Velocity", 3);
    b->SetRuntimeAnimatorController(controller);
    EXPECT_FLOAT_EQ(b->GetFloat("Velocity"), 3);
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    Animator* a = nullptr;
    build = [&](engine::Scene& s) { a = MakeAnimated(s, controller); };
    StartEngine(64, 36);
    LogCapture log;
    // The name is unknown in both calls but is reported once. A known name used with the wrong
    // type counts as unknown too, and the float keeps its value.
    a->SetFloat("Speed", 1);
    a->SetFloat("Speed", 2);
    a->SetBool("Velocity", true);  // a float, not a bool
    a->Play("Fly");
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->GetFloat("Velocity"), 0);
    EXPECT_EQ(log.Count("Animator: unknown parameter Speed"), 1);
    EXPECT_EQ(log.Count("Animator: unknown parameter Velocity"), 1);
    EXPECT_EQ(log.Count("Animator: unknown state Fly"), 1);

    // The controller is already in use by a running animator. Neither transition may be added: the
    // first has no condition, and the second names a parameter that does not exist.
    controller->AddTransition("Idle", "Nowhere", {});
    controller->AddTransition("Idle", "Walk", {{AnimatorConditionMode::If, "Missing"}});
    EXPECT_TRUE(log.Contains("AnimatorController: unknown state Nowhere"));
    EXPECT_TRUE(log.Contains("AnimatorController: unknown parameter Missing"));
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle") << "refused transitions are not added";
}

}  // namespace
