// One headless frame of the menu while it is busiest: the two layers sliding in (again and
// again) over the camera's colour fade, the celebration's box with its turning beams, and the
// confetti falling. Update, tweens, particles, both sheets and the notice drawn, on one core,
// at 1280 x 720 and at 1920 x 1080 (the layout's own size), beside a memcpy of a frame of
// that size (the copy is checked to equal the frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_scene.h"
#include "arcade/memory_between_scenes.h"
#include "bench_run.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_module.h"
#include "shell/menu_scene_manager.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("joy-menu-bench-" + std::to_string(getpid()));
    engine::AppConfig config;
    config.headless = true;
    config.startScene = "0";
    config.seed = 1;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    BenchRun run(config);
    std::unique_ptr<engine::Application>& app = run.app;
    engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
    engine::Paths::SetPersistentFolder(save);
    engine::PlayerPrefs::ResetForTests(save);
    engine::PlayerPrefs::SetInt("BabySisTrigger",
                                std::getenv("NOCELE") ? 0 : 1);  // the celebration and its confetti
    MemoryBetweenScenes::prevScene() = "CatchingGame";  // back from a game: the menu slides in
    engine::SceneManager::Register(0, "MainMenu", BuildMenuScene);
    auto module = std::make_unique<engine::RenderModule>();
    engine::RenderModule* render = module.get();
    app->AddModule(std::move(module));
    app->AddModule(std::make_unique<engine::UIModule>(*render));
    if (!app->Start()) {
        state.SkipWithError("the menu did not load");
        return;
    }
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    auto* menu = scene->Find("MenuSceneManager")->GetComponent<MenuSceneManager>();
    auto* confetti = scene->Find("Confetti")->GetComponent<engine::ParticleSystem>();
    engine::TweenSequence slide;
    auto slideAgain = [&] {
        for (engine::GameObject* layer : {menu->canvasEnv.Get(), menu->canvasMenu.Get()}) {
            glm::vec3 p = layer->transform()->Position();
            layer->transform()->SetPosition({p.x, menu->cameraTargetY, p.z});
        }
        slide = menu->SceneTransitionIn();
    };
    // The notice shows after 1 s; let the confetti fill the screen first.
    for (int i = 0; i < 150; ++i) app->Frame(1.0 / 60);
    slideAgain();
    int64_t frames = 0;
    for (auto _ : state) {
        if (!slide.IsActive()) slideAgain();
        app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(render->FrameImage().pixels.data());
        ++frames;
    }
    state.counters["confetti"] = confetti->particleCount();
    state.counters["slideIns"] = engine::Report::Number("menuSlideIns");
    state.counters["width"] = render->FrameImage().width;
    state.counters["height"] = render->FrameImage().height;
    run.End();
    std::error_code ec;
    std::filesystem::remove_all(save, ec);
}
BENCHMARK(BM_MenuFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
BENCHMARK(BM_MemcpyOfTheFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
