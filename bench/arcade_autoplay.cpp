// A minute of the catching game played by the autoplay bot, headless at 1280 x 720 with
// every module a run has (input, physics, rendering, UI, silent sound), on one core. The
// figure that matters is realtime_factor: simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_main.h"
#include "app/command_line.h"
#include "app/game_start.h"
#include "app/scene_catalogue.h"
#include "bench_run.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"

namespace {

constexpr double kSimulatedSeconds = 60.0;
// 60 simulated seconds at 60 frames each give 3600 frames. The step passed to Frame below is the
// same 1/60 s, so change both together or the run no longer lasts a minute.
constexpr int kFrames = static_cast<int>(kSimulatedSeconds * 60);

void BM_CatchingGameAutoplayMinute(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / "joyburrow_bench_autoplay";
    double wall = 0;
    int64_t goals = 0, delivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from an empty save folder, so progress stored by one run can't
        // alter the next.
        std::filesystem::remove_all(save);
        CommandLine cl;
        std::string error;
        CommandLine::Parse({"--headless", "--scene", "1", "--seed", "1", "--autoplay"}, cl, error);
        BenchRun run(cl.app);
        engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
        engine::Paths::SetPersistentFolder(save.string());
        engine::PlayerPrefs::ResetForTests(save);
        ConfigureGameStart(cl, error);
        RegisterScenes();
        engine::Application* app = run.app.get();
        AddRunModules(*app, true);
        if (!app->Start()) {
            state.SkipWithError("the catching game did not load");
            return;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) app->Frame(1.0 / 60);
        // Sums the frame loops of all iterations; setup, loading and teardown stay outside.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Read before End tears the run down. Each iteration overwrites both values, so the
        // counters show the last run, not a sum or mean.
        goals = static_cast<int64_t>(engine::Report::Number("goalsReached"));
        delivered = static_cast<int64_t>(engine::Report::Number("totalUnicornScore"));
        // Ended by hand while timing is paused, so teardown isn't measured. The destructor's later
        // End finds both pointers null and does nothing.
        run.End();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(save);
    // For example, three iterations taking 9 s of wall time in total simulate 180 s, a factor of
    // 20, at 9000 / 10800 = 0.83 ms per frame.
    state.counters["realtime_factor"] =
        wall > 0 ? kSimulatedSeconds * state.iterations() / wall : 0;
    state.counters["ms_per_frame"] = wall > 0 ? 1000.0 * wall / (kFrames * state.iterations()) : 0;
    state.counters["goals"] = static_cast<double>(goals);
    state.counters["delivered"] = static_cast<double>(delivered);
}
BENCHMARK(BM_CatchingGameAutoplayMinute)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
