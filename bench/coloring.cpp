// The coloring engine on a 1024 x 768 page in the scene "Coloring2.0" at 1280 x 720, headless
// and on one core:
//   - a history snapshot of the painting, beside a plain memcpy of its bytes (equal work:
//     the snapshot's pixels are checked to equal the painting's);
//   - the main thread's part of a save (read-back of the work and the icon, hand-over to the
//     background writer; the writer's own work is waited for outside the timing);
//   - a page activation (outline, regions and start image loaded, the history made afresh,
//     the saved work loaded as the first snapshot, or the page cleared);
//   - one frame of the scene (page, outline, camera).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/coloring_scene_builder.h"
#include "app/page_content.h"
#include "engine/runtime/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/paths.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"

using Tintwork::Controllers::CanvasController;

namespace {

// The coloring scene on the garden page, with the run's saves in a temporary folder.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "joyburrow-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

struct ColoringRun {
    TempFolder save;
    std::unique_ptr<engine::Application> app;
    engine::RenderModule* render = nullptr;
    CanvasController* canvas = nullptr;

    explicit ColoringRun(const char* page = "garden") {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
        engine::Paths::SetPersistentFolder(save.path);
        engine::SceneManager::Register(kColoringSceneIndex, std::string(kColoringSceneName), BuildColoringScene);
        engine::AppConfig config;
        config.headless = true;
        config.startScene = std::string(kColoringSceneName);
        app = std::make_unique<engine::Application>(config);
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        app->AddModule(std::move(module));
        if (!app->Start()) return;
        canvas = engine::SceneManager::GetActiveScene()->Find("TintworkCanvas")->GetComponent<CanvasController>();
        canvas->SetActivePageConfig(PageContent::MakeRecord(page));
        for (int i = 0; i < 5; ++i) app->Frame(1.0 / 60);
        engine::BackgroundWriter::Flush();
    }
    ~ColoringRun() {
        if (app) app->Finish();
        app.reset();
        engine::SceneManager::ClearRegistrations();
        engine::Paths::ResetForTests();
    }
    engine::RenderTexture& Painting() const { return *canvas->BackLayer()->RenderTexture; }
};

void BM_HistorySnapshot(benchmark::State& state) {
    ColoringRun run;
    if (!run.canvas) return state.SkipWithError("no canvas");
    Tintwork::Canvas::History::Commands::SnapshotCommand snapshot(*run.canvas->UndoManager(), *run.canvas->BackLayer());
    for (auto _ : state) {
        snapshot.Record();
        benchmark::DoNotOptimize(snapshot.RenderTexture()->GetImage().pixels.data());
        snapshot.Release();
    }
    snapshot.Record();
    if (snapshot.RenderTexture()->GetImage().pixels != run.Painting().GetImage().pixels)
        state.SkipWithError("the snapshot differs from the painting");
    snapshot.Release();
    state.SetBytesProcessed(int64_t(state.iterations()) * run.Painting().GetImage().pixels.size() * 4);
}
BENCHMARK(BM_HistorySnapshot)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The peer: memcpy of the painting's bytes into buffers made once. Arg 10: a ring of as many
// buffers as the history's pool holds, taken in turn as the pool hands its targets out (the
// same destinations, as cold in the cache); arg 1: always the same, cache-warm buffer.
void BM_MemcpyOfThePainting(benchmark::State& state) {
    ColoringRun run;
    if (!run.canvas) return state.SkipWithError("no canvas");
    const auto& src = run.Painting().GetImage().pixels;
    std::vector<std::vector<engine::Color32>> ring(static_cast<size_t>(state.range(0)),
                                                   std::vector<engine::Color32>(src.size()));
    size_t next = 0;
    for (auto _ : state) {
        auto& dst = ring[next];
        next = (next + 1) % ring.size();
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(engine::Color32));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    const size_t written = std::min(ring.size(), static_cast<size_t>(state.iterations()));
    for (size_t i = 0; i < written; ++i)
        if (ring[i] != src) state.SkipWithError("a copy differs from the painting");
    state.SetBytesProcessed(int64_t(state.iterations()) * src.size() * 4);
}
BENCHMARK(BM_MemcpyOfThePainting)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_SaveMainThreadPart(benchmark::State& state) {
    ColoringRun run;
    if (!run.canvas) return state.SkipWithError("no canvas");
    for (auto _ : state) {
        run.canvas->SaveChangesToDiskNow();
        state.PauseTiming();
        engine::BackgroundWriter::Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveMainThreadPart)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Two pages of the same size in turn, each a new record (its images loaded anew). With
// saved work the first entry is the loaded work's snapshot; without, a clear.
void BM_PageActivation(benchmark::State& state) {
    const bool withSavedWork = state.range(0) != 0;
    ColoringRun run;
    if (!run.canvas) return state.SkipWithError("no canvas");
    run.canvas->forceClearOnStart = !withSavedWork;
    const char* pages[] = {"garden", "pets"};
    if (withSavedWork)
        for (const char* p : pages) {
            run.canvas->SetActivePageConfig(PageContent::MakeRecord(p));
            run.canvas->SaveChangesToDiskNow();
        }
    engine::BackgroundWriter::Flush();
    int i = 0;
    for (auto _ : state) {
        run.canvas->SetActivePageConfig(PageContent::MakeRecord(pages[i++ % 2]));
        benchmark::DoNotOptimize(run.canvas->UndoManager());
    }
    state.counters["firstEntryIsClear"] = run.canvas->UndoManager()->IsCurrentCommandClearCanvas() ? 1 : 0;
}
BENCHMARK(BM_PageActivation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CanvasFrame(benchmark::State& state) {
    ColoringRun run;
    if (!run.canvas) return state.SkipWithError("no canvas");
    for (auto _ : state) {
        run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(run.render->FrameImage().pixels.data());
    }
    state.counters["width"] = run.render->FrameImage().width;
    state.counters["height"] = run.render->FrameImage().height;
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
