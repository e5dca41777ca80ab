// The frame renderer on the sample scene (background, ground, three characters, a particle
// system, a label) at 1280 x 720: one full frame of the loop (update, particles, animation,
// cameras, overlay) per iteration, headless and on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/render_module.h"
#include "engine/scene2d/sample_scene.h"

namespace {

// Times whole application frames on the sample scene without a window. The scene, the optional
// label and a warm-up are prepared before the timed loop, and each iteration then advances the app
// by a fixed 1/60 s. The counters reported afterwards show the load behind a result, so two runs
// compare fairly only when they agree. When no candidate font file exists, the path comes back
// empty and the benchmark runs without the label.
std::string FindFont() {
    const std::string candidates[] = {
        std::string(JOY_DATA_DIR_DEFAULT) + "/fonts/Comfortaa-Regular.ttf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const std::string& c : candidates) {
        std::error_code ec;
        // With the error_code overload a path that cannot be queried gives false instead of
        // throwing, so the search goes on to the next candidate.
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return {};
}

void BM_SampleSceneFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    engine::AppConfig config;
    config.headless = true;
    config.startScene = "BenchScene";
    config.seed = 1;
    auto app = std::make_unique<engine::Application>(config);
    // The name must equal config.startScene, and the registration must come before Start, which
    // needs the scene.
    engine::SceneManager::Register(900, "BenchScene",
                                   [](engine::Scene& s) { engine::SampleScene::Build(s); });
    auto module = std::make_unique<engine::RenderModule>();
    // Taken before the move, because afterwards the app owns the module; the pointer is good only
    // while app lives.
    engine::RenderModule* render = module.get();
    app->AddModule(std::move(module));
    if (!app->Start()) {
        state.SkipWithError("the sample scene did not load");
        return;
    }
    const std::string font = FindFont();
    const bool label =
        !font.empty() && engine::SampleScene::AddLabel(*render, font, "Joyburrow 123") != 0;
    // Let the particle system fill up before timing.
    for (int i = 0; i < 90; ++i) app->Frame(1.0 / 60);
    auto* stars = engine::SceneManager::GetActiveScene()
                      ->Find("Stars")
                      ->GetComponent<engine::ParticleSystem>();
    for (auto _ : state) {
        app->Frame(1.0 / 60);
        // Makes the pixel pointer count as used, so the compiler cannot treat the rendered result
        // as unneeded.
        benchmark::DoNotOptimize(render->FrameImage().pixels.data());
    }
    state.counters["particles"] = stars ? stars->particleCount() : 0;
    state.counters["label"] = label ? 1 : 0;
    state.counters["width"] = render->FrameImage().width;
    state.counters["height"] = render->FrameImage().height;
    app->Finish();
}
BENCHMARK(BM_SampleSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
