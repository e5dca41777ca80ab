/*
 * Runs the transform tweens inside full engine frames, so they are driven by the same step as in a
 * running game. Each test starts the engine, creates an object, attaches tweens to its transform
 * and advances a set number of 1/60 s frames before reading the transform back.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class TransformTweensTest : public enginetest::EngineFixture {
  protected:
    // One engine frame of 1/60 s; its step 5 advances the tweens.
    void Frame() { Step(); }
};

// Both tweens write the same position, so each must change its own axis only; writing back a whole
// stored vector would undo the other's move.
TEST_F(TransformTweensTest, AxisMovesOfOneObjectRunTogether) {
    StartEngine();
    GameObject* go = CreateGameObject("Unicorn");
    Transform* t = go->transform();
    t->SetPosition({4, 2, 0});
    Tweens::Sequence()
        .Append(DOMoveY(t, -1.0f, 0.5f).SetEase(Ease::OutQuad))
        .Join(DOMoveX(t, -20.0f, 0.5f).SetEase(Ease::InQuad));
    for (int i = 0; i < 15; ++i) Frame();
    // Half of 0.5 s has passed: OutQuad is at 0.75 and InQuad at 0.25, giving y = -0.25 and x =
    // -2.
    EXPECT_NEAR(t->Position().y, 2.0f - 3.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(t->Position().x, 4.0f - 24.0f * 0.25f, 1e-4f);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(t->Position(), glm::vec3(-20, -1, 0));
}

TEST_F(TransformTweensTest, ScaleAndIncrementalRotation) {
    StartEngine();
    Transform* t = CreateGameObject("Beams")->transform();
    t->SetLocalScale(glm::vec3(0));
    DOScale(t, 1.0f, 0.5f).SetEase(Ease::OutBack);
    DOLocalRotate(t, {0, 0, 30}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(t->LocalScale(), glm::vec3(1));
    for (int i = 0; i < 45; ++i) Frame();  // 1.25 s: a full turn step and a quarter
    // Each pass adds 30 degrees to the last one, so 75 frames give 30 + 0.25 * 30 = 37.5.
    EXPECT_NEAR(t->LocalEulerAngles().z, 37.5f, 1e-2f);
}

TEST_F(TransformTweensTest, RotationTakesTheShortWayRound) {
    StartEngine();
    Transform* t = CreateGameObject("Dial")->transform();
    t->SetLocalEulerAngles({0, 0, 170});
    DOLocalRotate(t, {0, 0, -170}, 1.0f).SetEase(Ease::Linear);  // 20 degrees through 180
    for (int i = 0; i < 30; ++i) Frame();
    // Halfway is 170 + 10 = 180; the long way round would pass through 0 instead. The absolute
    // value accepts -180, which is the same angle.
    EXPECT_NEAR(std::abs(t->LocalEulerAngles().z), 180.0f, 1e-2f);
}

TEST_F(TransformTweensTest, TweenOnADestroyedObjectEndsQuietly) {
    StartEngine();
    GameObject* go = CreateGameObject("Pickup");
    Transform* t = go->transform();
    int completed = 0, killed = 0;
    // No `SetTarget` call is made here: `DOMoveX` itself ties the tween to the transform's
    // lifetime.
    TweenHandle h =
        DOMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(t->Position().x, 0.0f);
    Destroy(go);
    // Together with the first 10 frames this runs past the tween's 1 s end, so a completion would
    // have shown up.
    for (int i = 0; i < 60; ++i) Frame();  // the object's memory is gone after the first
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

}  // namespace
