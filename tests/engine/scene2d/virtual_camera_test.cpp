/*
 * Checks how a camera brain picks one of two virtual cameras, blends the real camera between them
 * and adds impulse shakes on top. StartRig builds the same scene for each test, after which the
 * tests change priorities or fire impulses, step the engine and compare the camera's position and
 * size. Steps last 1/60 s, so 60 of them cover a full blend. The changes take effect in the steps
 * that follow, which is why a Step comes before each check.
 */
#include "engine/scene2d/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/camera_brain.h"
#include "engine/scene2d/impulse_source.h"
#include "engine/scene2d/scene2d_fixture.h"

using namespace engine;

namespace {

class VirtualCameraTest : public enginetest::Scene2DFixture {
  protected:
    // These pointers are filled in while StartRig builds the scene and are null before that; the
    // scene's objects own what they point to.
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera *opening = nullptr, *player = nullptr;
    ImpulseSource* impulse = nullptr;

    VirtualCamera* MakeVirtual(engine::Scene& s, const char* name, glm::vec3 pos, int priority,
                               float size) {
        GameObject* go = s.CreateGameObject(name);
        go->transform()->SetPosition(pos);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->orthographicSize = size;
        return v;
    }
    void StartRig() {
        build = [this](engine::Scene& s) {
            GameObject* go = s.CreateGameObject("Main Camera");
            cam = go->AddComponent<Camera>();
            brain = go->AddComponent<CameraBrain>();
            // Opening starts live with 10 against 9. The two differ in y (10 and 0) and in size (5
            // and 7), so a blend shows in both values.
            opening = MakeVirtual(s, "opening", {0, 10, -10}, 10, 5);
            player = MakeVirtual(s, "player", {0, 0, -10}, 9, 7);
            impulse = s.CreateGameObject("shaker")->AddComponent<ImpulseSource>();
        };
        StartEngine(64, 36);
    }
    glm::vec3 CamPos() const { return cam->transform()->Position(); }
};

TEST_F(VirtualCameraTest, TheHighestPriorityIsLiveAndSwitchingBlendsEasedOverOneSecond) {
    StartRig();
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), opening);
    EXPECT_FALSE(brain->IsBlending()) << "the first view is taken at once";
    EXPECT_EQ(CamPos(), glm::vec3(0, 10, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);

    player->priority = 11;
    Step();  // the switch is seen; 1/60 s of the blend has run
    EXPECT_EQ(brain->ActiveVirtualCamera(), player);
    EXPECT_TRUE(brain->IsBlending());
    // 30 steps in all are 0.5 s, so y is halfway from 10 to 0 and the size halfway from 5 to 7.
    Step(29);  // half way: the ease-in-out curve is at one half
    EXPECT_NEAR(CamPos().y, 5, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 6, 1e-3);
    Step(30);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CamPos(), glm::vec3(0, 0, -10)) << "the blend ends exactly on the target";
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7);

    // The live camera is followed as it moves.
    player->transform()->SetPosition({3, 1, -10});
    Step();
    EXPECT_EQ(CamPos(), glm::vec3(3, 1, -10));

    // Priority 9 hands the view back; on a tie the one raised last wins.
    player->priority = 9;
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), opening);
    // Opening drops first and player rises to 10, so raising opening to 10 afterwards makes a tie
    // in which opening was raised last.
    opening->priority = 9;
    player->priority = 10;
    Step();
    opening->priority = 10;
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), opening);
    // An inactive object and a disabled component both take a virtual camera out of the choice,
    // which leaves none.
    player->gameObject()->SetActive(false);
    opening->SetEnabled(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(VirtualCameraTest, ASwitchDuringABlendStartsFromWhereTheViewIsWithoutAJump) {
    StartRig();
    Step();
    player->priority = 11;
    Step(30);
    const glm::vec3 mid = CamPos();
    opening->priority = 12;
    Step();
    // The view is near y = 5 here. A restart from player's own position would jump by about 5, and
    // even a linear blend would move 5 / 60 = 0.083 in one step, so the bound also demands a
    // gentle start.
    EXPECT_LT(std::abs(CamPos().y - mid.y), 0.05f);
    Step(60);
    EXPECT_EQ(CamPos(), glm::vec3(0, 10, -10));
}

TEST_F(VirtualCameraTest, AnImpulseFollowsItsEnvelopeAndLeavesTheViewWhereItWas) {
    StartRig();
    Step();
    // The envelope lasts 0.1 + 0.2 + 0.5 = 0.8 s: rising until 0.1 s, full until 0.3 s, then
    // fading.
    impulse->signal = ImpulseSignal::Bump;
    impulse->attackTime = 0.1f;
    impulse->sustainTime = 0.2f;
    impulse->decayTime = 0.5f;
    impulse->amplitudeGain = 0.5f;
    impulse->GenerateImpulse(4);  // velocity (0, -4, 0) x gain 0.5
    Step(3);                      // 0.05 s into the attack
    const float rising = CamPos().y - 10;
    EXPECT_LT(rising, 0);
    EXPECT_GT(rising, -2);
    Step(9);  // 0.2 s: sustained at full strength
    EXPECT_NEAR(CamPos().y, 10 - 2, 1e-4);
    Step(18);  // 0.5 s: decaying
    EXPECT_GT(CamPos().y, 8);
    EXPECT_LT(CamPos().y, 10);
    Step(19);  // past 0.8 s: over
    // Exact equality: the shake is an offset on the view and must not build up in the camera's
    // position.
    EXPECT_EQ(CamPos(), glm::vec3(0, 10, -10));
    EXPECT_EQ(ImpulseSource::ActiveImpulses(), 0);

    // Noise shakes in both axes, never further than the strength, and ends where it began.
    impulse->signal = ImpulseSignal::Noise;
    impulse->amplitudeGain = 1;
    impulse->GenerateImpulse(0.3f);
    float reach = 0;
    bool movedX = false;
    // 50 steps are 0.83 s, just past the 0.8 s envelope, so the loop sees the whole shake and ends
    // at rest.
    for (int i = 0; i < 50; ++i) {
        Step();
        glm::vec3 d = CamPos() - glm::vec3(0, 10, -10);
        reach = std::max(reach, std::hypot(d.x, d.y));
        movedX = movedX || std::abs(d.x) > 1e-3f;
    }
    EXPECT_TRUE(movedX);
    EXPECT_GT(reach, 0.02f);
    // Each axis may reach 0.3 by itself, so the diagonal limit is 0.3 x sqrt(2), about 0.424.
    EXPECT_LE(reach, 0.3f * std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(CamPos(), glm::vec3(0, 10, -10));

    // Without a live virtual camera the shake moves the camera and puts it back.
    opening->SetEnabled(false);
    // With both disabled, no virtual camera supplies a position to overwrite the shake, so the
    // offset itself has to be taken back.
    player->SetEnabled(false);
    cam->transform()->SetPosition({1, 2, -10});
    impulse->GenerateImpulse();
    // 0.17 s falls in the sustained part of the envelope, where the shake is at full strength.
    Step(10);
    EXPECT_NE(CamPos(), glm::vec3(1, 2, -10));
    Step(60);
    EXPECT_NEAR(CamPos().x, 1, 1e-5);
    EXPECT_NEAR(CamPos().y, 2, 1e-5);
}

}  // namespace
