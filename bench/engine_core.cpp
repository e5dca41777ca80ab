// The frame loop's own cost: 1,000 objects each with one updating component and 200 live
// tweens, one headless frame per iteration (no modules: no rendering, no physics); and the
// sequence scheduler with 1,000 waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/tween/tween_manager.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime();
        if (angle > 360.0f) angle -= 360.0f;
    }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Log::SetEchoEnabled(false);
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    engine::AppConfig config;
    config.headless = true;
    config.startScene = "Bench";
    engine::Application app(config);
    engine::SceneManager::Register(0, "Bench", [&](engine::Scene& s) {
        for (int i = 0; i < objects; ++i)
            s.CreateGameObject(std::string("o").append(std::to_string(i)))->AddComponent<Spinner>();
    });
    app.Start();
    auto objs = engine::SceneManager::GetActiveScene()->Objects();
    for (int i = 0; i < tweens; ++i)
        engine::DOMove(objs[i % objs.size()]->transform(), glm::vec3(i, 1, 0), 3.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) app.Frame(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(engine::TweenManager::ActiveCount());
    app.Finish();
}
BENCHMARK(BM_FrameLoop)->Args({1000, 200})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

// 1,000 sequences waiting through a frame: on a time that has not come, or on another
// sequence that is still running (each waiter looks its target up once a frame).
engine::Sequence WaitLong() {
    co_await engine::WaitForSeconds{1e9f};
}
engine::Sequence WaitOn(engine::SequenceHandle target) {
    co_await engine::WaitFor{target};
}

void BM_WaitingSequences(benchmark::State& state) {
    engine::Log::SetEchoEnabled(false);
    const int waiting = static_cast<int>(state.range(0));
    const bool onSequences = state.range(1) != 0;
    engine::AppConfig config;
    config.headless = true;
    config.startScene = "Bench";
    engine::Application app(config);
    engine::SceneManager::Register(0, "Bench", [](engine::Scene&) {});
    app.Start();
    for (int i = 0; i < waiting; ++i) {
        if (onSequences)
            engine::SequenceRunner::Start(
                WaitOn(engine::SequenceRunner::Start(WaitLong(), nullptr)), nullptr);
        else
            engine::SequenceRunner::Start(WaitLong(), nullptr);
    }
    for (auto _ : state) app.Frame(1.0 / 60.0);
    state.counters["running"] = static_cast<double>(engine::SequenceRunner::RunningCount());
    engine::SequenceRunner::StopAll();
    app.Finish();
}
// Second argument: 0 waits on time, 1 waits on another sequence (twice the sequences run).
BENCHMARK(BM_WaitingSequences)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
