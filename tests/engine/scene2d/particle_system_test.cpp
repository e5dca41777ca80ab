/*
 * Drives one particle system through fixed steps of 1/60 s and reads back its particle count, play
 * state and bounds. Each test hands BuildEmitter a function that adjusts the emitter while the
 * scene is being built, then steps the engine, so elapsed time is the step count divided by 60.
 * Expected counts follow from rate times seconds plus the bursts passed. Later phases of a test
 * carry on from the particles and settings the earlier ones left, unless Clear is called between
 * them.
 */
#include "engine/scene2d/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/scene2d_fixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public enginetest::Scene2DFixture {
  protected:
    ParticleSystem* ps = nullptr;
    // A long-lived, still emitter: counts only change by emission.
    void BuildEmitter(std::function<void(ParticleSystem&)> tune = nullptr) {
        build = [this, tune](engine::Scene& s) {
            GameObject* go = s.CreateGameObject("ps");
            ps = go->AddComponent<ParticleSystem>();
            ps->main.startLifetime = 100;
            ps->main.duration = 100;
            // Runs after the two defaults above, so a test can override them, as the shorter
            // lifetime and duration below do.
            if (tune) tune(*ps);
        };
        StartEngine(64, 36);
    }
};

TEST_F(ParticleSystemTest, RateTimesItsMultiplierAndBurstsSetHowManyAreEmitted) {
    BuildEmitter([](ParticleSystem& p) {
        p.emission.rateOverTime = 10;
        p.emission.bursts = {{0, 5}, {0.5f, 7}};
    });
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";
    Step();
    EXPECT_EQ(ps->particleCount(), 5) << "the burst at time 0 fires on the first step";
    Step(59);
    // 60 steps make 1 s: both bursts (5 and 7) plus 10 a second from the rate.
    EXPECT_EQ(ps->particleCount(), 5 + 7 + 10);
    ps->emission.rateOverTimeMultiplier = 3;
    Step(60);
    // Another second at 10 x 3 adds 30. Nothing has expired, because lifetimes are 100 s.
    EXPECT_EQ(ps->particleCount(), 22 + 30);
    ps->emission.enabled = false;
    Step(60);
    EXPECT_EQ(ps->particleCount(), 52) << "the emission switch stops rate emission";
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, BurstsRepeatEveryCycleWhileLoopingAndEmissionEndsWithoutLooping) {
    BuildEmitter([](ParticleSystem& p) {
        p.main.duration = 1;
        p.emission.rateOverTime = 0;
        p.emission.bursts = {{0.25f, 4}};
    });
    Step(150);  // 2.5 s: bursts at 0.25, 1.25 and 2.25
    EXPECT_EQ(ps->particleCount(), 12);
    ps->main.looping = false;
    ps->Stop();
    // Drops the 12 particles of the looping run, so the next count holds just what the single
    // cycle emits.
    ps->Clear();
    ps->Play();
    Step(150);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "its particles still live";
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndPauseFreezesEverything) {
    BuildEmitter([](ParticleSystem& p) {
        p.main.startLifetime = 1;
        p.emission.rateOverTime = 30;
    });
    Step(30);
    const int live = ps->particleCount();
    // 0.5 s at 30 a second is nominally 15; the bound leaves room for one not yet emitted.
    EXPECT_GE(live, 14);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // 2 s is twice the lifetime, so particles that still aged would all be gone.
    Step(120);
    EXPECT_EQ(ps->particleCount(), live);
    ps->Play();
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    // At the pause the ages ran up to 0.5 s. After 0.75 s more, those then older than 0.25 s have
    // expired and the younger ones remain.
    Step(45);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), live);
    EXPECT_TRUE(ps->isPlaying());
    // 61 steps since Stop exceed the 1 s lifetime, so even the youngest particle is gone.
    Step(16);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Step(10);
    EXPECT_GT(ps->particleCount(), 0) << "Play after Stop emits again";
}

TEST_F(ParticleSystemTest,
       GravityScalesWithModifierAndMultiplierAndSpaceDecidesWhoFollowsTheEmitter) {
    BuildEmitter([](ParticleSystem& p) {
        p.emission.rateOverTime = 0;
        p.main.startSpeed = 0;
        // 0.5 x 2 gives exactly normal gravity. With no start speed and no shape, gravity alone
        // moves the particle.
        p.main.gravityModifier = 0.5f;
        p.main.gravityModifierMultiplier = 2;
        p.shape.enabled = false;
    });
    Camera* cam = nullptr;
    {
        BuildScope scope;
        GameObject* go = CreateGameObject("cam");
        go->transform()->SetPosition({0, 0, -10});
        cam = go->AddComponent<Camera>();
        cam->orthographicSize = 100;
    }
    ps->Emit(1);
    Step(60);
    // Explicit Euler over 60 steps of 1/60 s falls a little further than g t^2 / 2.
    const float fallen = -ps->GetBounds().center.y;
    EXPECT_NEAR(fallen, 9.81f / 2, 0.15f);

    // Local particles move with their emitter; world particles stay where they were made.
    ps->Clear();
    ps->main.gravityModifier = 0;
    ps->Emit(1);
    ps->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(ps->GetBounds().center.x, 10, 1e-3);
    ps->Clear();
    // Had this particle stayed local, it would follow the emitter to x = 20 instead of remaining
    // at 10.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(1);
    ps->transform()->SetPosition({20, 0, 0});
    Step();
    EXPECT_NEAR(ps->GetBounds().center.x, 10, 1e-3);
    EXPECT_EQ(ps->particleCount(), 1);
}

}  // namespace
