// Physics costs: one fixed step of the physics module with 100 falling bodies (each with a
// circle or box collider), with the bodies apart in free fall, and with them piled on a
// ground with their contacts (kept awake, and asleep). Goal: a step under 0.5 ms awake.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_run.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int kBodies = 100;
constexpr float kStep = 0.02f;

struct Scene100 {
    std::vector<engine::Rigidbody2D*> bodies;
    std::vector<glm::vec2> starts;
    engine::PhysicsModule physics;

    explicit Scene100(bool withGround) {
        engine::Log::SetEchoEnabled(false);
        engine::SceneManager::Register(900, "Bench", [this, withGround](engine::Scene& s) {
            for (int i = 0; i < kBodies; ++i) {
                // Apart in free fall; or in ten close columns that land on the ground.
                glm::vec2 at = withGround ? glm::vec2((i % 10) * 1.05f - 5, 1 + (i / 10) * 1.05f)
                                          : glm::vec2((i % 10) * 3.0f, (i / 10) * 3.0f);
                engine::GameObject* go = s.CreateGameObject("Body" + std::to_string(i));
                go->transform()->SetPosition({at.x, at.y, 0});
                auto* rb = go->AddComponent<engine::Rigidbody2D>();
                if (i % 2)
                    go->AddComponent<engine::CircleCollider2D>();
                else
                    go->AddComponent<engine::BoxCollider2D>();
                bodies.push_back(rb);
                starts.push_back(at);
            }
            if (withGround) {
                engine::GameObject* ground = s.CreateGameObject("Ground");
                ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
            }
        });
        engine::SceneManager::LoadSceneNow("Bench");
    }
    ~Scene100() { engine::SceneManager::Shutdown(); }

    void Reset() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->SetPosition(starts[i]);
            bodies[i]->SetRotation(0);
            bodies[i]->SetVelocity({0, 0});
            bodies[i]->SetAngularVelocity(0);
        }
        physics.FixedStep(kStep);
    }
};

void BM_PhysicsStep100Falling(benchmark::State& state) {
    const BenchState run;
    Scene100 scene(false);
    int steps = 0;
    for (auto _ : state) {
        scene.physics.FixedStep(kStep);
        if (++steps == 250) {  // keep them near the origin, where floats are fine
            state.PauseTiming();
            scene.Reset();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PhysicsStep100Falling)->Unit(benchmark::kMicrosecond);

// The pile after it has settled: kept awake (every body woken before each step, as while a
// character walks over it), or left to fall asleep, when a step costs almost nothing.
void PiledStep(benchmark::State& state, bool keepAwake) {
    Scene100 scene(true);
    for (int i = 0; i < 150; ++i) scene.physics.FixedStep(kStep);  // land and settle
    for (auto _ : state) {
        if (keepAwake)
            for (engine::Rigidbody2D* rb : scene.bodies) rb->WakeUp();
        scene.physics.FixedStep(kStep);
    }
    int awake = 0;
    for (engine::Rigidbody2D* rb : scene.bodies) awake += rb->IsAwake();
    state.counters["awake"] = awake;
    if (keepAwake && awake != kBodies) state.SkipWithError("some piled bodies fell asleep");
    if (!keepAwake && awake != 0) state.SkipWithError("some piled bodies are still awake");
}
void BM_PhysicsStep100Piled_Awake(benchmark::State& state) {
    const BenchState run;
    PiledStep(state, true);
}
void BM_PhysicsStep100Piled_Asleep(benchmark::State& state) {
    const BenchState run;
    PiledStep(state, false);
}
BENCHMARK(BM_PhysicsStep100Piled_Awake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep100Piled_Asleep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
