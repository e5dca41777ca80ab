// One frame of the catching game as the autoplay bot plays it, headless with every module a
// run has (input, physics, rendering, UI, silent sound), at a window size given as arguments,
// beside a memcpy of a frame of that size (the floor of any frame's memory traffic; the copy
// is checked to equal the frame). Every size plays the same seeded game: 10 s to warm up,
// then the same 1,200 frames (20 s of play: catches, a level change, the sky's ramp) timed,
// drawn where they changed, with everything changing every frame, and, to compare, drawn
// whole the plain way. One core (pin with taskset).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/command_line.h"
#include "app/game_start.h"
#include "app/scene_catalogue.h"
#include "bench_run.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"

namespace {

constexpr int kWarmUpFrames = 600, kTimedFrames = 1200;

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160});
}

enum class Drawn { WhereChanged, Whole, AllChanging };

// WhereChanged: as the app draws; Whole: every frame drawn whole the plain way;
// AllChanging: as the app draws, with the camera moved a hair every frame (as in a shake), so
// that every pixel is drawn again (what a frame costs when everything on it changes).
void GameFrames(benchmark::State& state, Drawn drawn) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / "joyburrow_bench_game_frame";
    std::filesystem::remove_all(save);
    CommandLine cl;
    std::string error;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    CommandLine::Parse({"--headless", "--scene", "1", "--seed", "1", "--autoplay", "--size", size},
                       cl, error);
    BenchRun run(cl.app);
    engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
    engine::Paths::SetPersistentFolder(save.string());
    engine::PlayerPrefs::ResetForTests(save);
    ConfigureGameStart(cl, error);
    RegisterScenes();
    engine::Application* app = run.app.get();
    auto module = std::make_unique<engine::RenderModule>();
    engine::RenderModule* render = module.get();
    render->SetDamageTracking(drawn != Drawn::Whole);
    AddRunModules(*app, true, nullptr, std::move(module));
    if (!app->Start()) {
        state.SkipWithError("the catching game did not load");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) app->Frame(1.0 / 60);
    engine::Camera* camera = engine::Camera::main();
    int64_t frame = 0;
    for (auto _ : state) {
        if (drawn == Drawn::AllChanging && camera) {
            glm::vec3 p = camera->transform()->Position();
            p.x += (frame++ % 2 ? -1.0f : 1.0f) * 1e-3f;
            camera->transform()->SetPosition(p);
        }
        app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(render->FrameImage().pixels.data());
    }
    state.counters["goals"] = engine::Report::Number("goalsReached");
    state.counters["width"] = render->FrameImage().width;
    state.counters["height"] = render->FrameImage().height;
    run.End();
    std::filesystem::remove_all(save);
}

void BM_CatchingGameFrame(benchmark::State& state) {
    GameFrames(state, Drawn::WhereChanged);
}
void BM_CatchingGameFrame_AllChanging(benchmark::State& state) {
    GameFrames(state, Drawn::AllChanging);
}
void BM_CatchingGameFrame_DrawnWhole(benchmark::State& state) {
    GameFrames(state, Drawn::Whole);
}
BENCHMARK(BM_CatchingGameFrame)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTimedFrames);
BENCHMARK(BM_CatchingGameFrame_AllChanging)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTimedFrames);
BENCHMARK(BM_CatchingGameFrame_DrawnWhole)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTimedFrames);

void BM_MemcpyOfTheFrame(benchmark::State& state) {
    const size_t pixels = static_cast<size_t>(state.range(0) * state.range(1));
    std::vector<uint32_t> src(pixels), dst(pixels);
    for (size_t i = 0; i < pixels; ++i) src[i] = static_cast<uint32_t>(i * 2654435761u);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), pixels * 4);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    if (dst != src) state.SkipWithError("the copy differs from the frame");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels) * 4);
}
BENCHMARK(BM_MemcpyOfTheFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
