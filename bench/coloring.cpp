// The coloring engine on a 1024 x 768 page in the scene "Coloring2.0" at 1280 x 720, headless
// and on one core:
//   - a history snapshot of the painting, beside a plain memcpy of its bytes (equal work:
//     the snapshot's pixels are checked to equal the painting's);
//   - the main thread's part of a save (read-back of the work and the icon, hand-over to the
//     background writer; the writer's own work is waited for outside the timing);
//   - a page activation (outline, regions and start image loaded, the history made afresh,
//     the saved work loaded as the first snapshot, or the page cleared);
//   - one frame of the scene (page, outline, camera);
//   - one frame of the whole coloring screen (tool bar, palettes, page, outline, the engine's
//     modules of a real run) while a finger draws on the page: the touches go through the
//     input queue and the event system as a child's would, one brush per argument;
//   - the frame a finger lifts (its stroke saved), an undo's frame and a landing finger's
//     frame, beside a plain frame, with the frames after them while the writer works;
//   - the main thread's part of a capture of a 1024 x 768 page: the frame in which the
//     capture button's picture is taken, beside a plain frame (the PNG encode and the save
//     run on the background writer, waited for outside the timing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/coloring_scene_builder.h"
#include "app/page_content.h"
#include "bench_run.h"
#include "coloringbook/screenshot.h"
#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/paths.h"
#include "engine/ui/ui_module.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/utils/texture_util.h"

using Tintwork::Controllers::CanvasController;

namespace {

// The coloring scene on the garden page, with the run's saves in a temporary folder.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "joyburrow-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

struct ColoringRun {
    TempFolder save;
    std::unique_ptr<BenchRun> run;
    engine::Application* app = nullptr;
    engine::RenderModule* render = nullptr;
    CanvasController* canvas = nullptr;

    // `wholeScreen`: the modules of a headless run of the app (input, the UI with its tool bar
    // and palettes, sound), else the renderer alone.
    explicit ColoringRun(const char* page = "garden", bool wholeScreen = false) {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        engine::AppConfig config;
        config.headless = true;
        config.startScene = std::string(kColoringSceneName);
        run = std::make_unique<BenchRun>(config);
        app = run->app.get();
        engine::Paths::SetDataFolder(JOY_DATA_DIR_DEFAULT);
        engine::Paths::SetPersistentFolder(save.path);
        engine::SceneManager::Register(kColoringSceneIndex, std::string(kColoringSceneName),
                                       BuildColoringScene);
        if (wholeScreen) app->AddModule(std::make_unique<engine::InputModule>());
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        app->AddModule(std::move(module));
        if (wholeScreen) {
            app->AddModule(std::make_unique<engine::UIModule>(*render));
            app->AddModule(std::make_unique<engine::AudioModule>(true));
            engine::Gallery::SetPicturesFolderOverride(save.path / "pictures");
        }
        if (!app->Start()) return;
        canvas = engine::SceneManager::GetActiveScene()
                     ->Find("TintworkCanvas")
                     ->GetComponent<CanvasController>();
        canvas->SetActivePageConfig(PageContent::MakeRecord(page));
        for (int i = 0; i < 5; ++i) app->Frame(1.0 / 60);
        engine::BackgroundWriter::Flush();
    }
    ~ColoringRun() { run.reset(); }
    // A tap on the named button where a finger would put it: its centre, if a tap reaches it.
    bool Tap(const std::string& name) {
        const engine::ObjectLocator* locator = engine::ObjectLocator::Current();
        glm::vec2 centre;
        if (!locator || !locator->ScreenCentre(name, centre) || !locator->TapReaches(name, centre))
            return false;
        engine::Input::InjectTouch(0, centre, engine::TouchPhase::Began);
        app->Frame(1.0 / 60);
        engine::Input::InjectTouch(0, centre, engine::TouchPhase::Ended);
        for (int i = 0; i < 30; ++i) app->Frame(1.0 / 60);
        return true;
    }
    engine::RenderTexture& Painting() const { return *canvas->BackLayer()->RenderTexture; }
};

void BM_HistorySnapshot(benchmark::State& state) {
    ColoringRun run;
    if (!run.canvas) return state.SkipWithError("no canvas");
    Tintwork::Canvas::History::Commands::SnapshotCommand snapshot(*run.canvas->UndoManager(),
                                                                  *run.canvas->BackLayer());
    for (auto _ : state) {
        snapshot.Record();
        benchmark::DoNotOptimize(snapshot.RenderTexture()->GetImage().pixels.data());
        snapshot.Release();
    }
    snapshot.Record();
    if (snapshot.RenderTexture()->GetImage().pixels != run.Painting().GetImage().pixels)
        state.SkipWithError("the snapshot differs from the painting");
    snapshot.Release();
    state.SetBytesProcessed(int64_t(state.iterations()) * run.Painting().GetImage().pixels.size() *
                            4);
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
    state.counters["firstEntryIsClear"] =
        run.canvas->UndoManager()->IsCurrentCommandClearCanvas() ? 1 : 0;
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

// The brushes of the tool bar, by the argument's index.
const char* const kStrokeBrushes[] = {"crayon",  "marker",  "paint", "pattern",
                                      "sparkle", "rainbow", "eraser"};

// A finger draws loops over the unicorn page (1024 x 768, framed between the tool bar and the
// palettes: x 140..1100 of the 1280 x 720 frame) at a brisk child's pace, about 900 pixels a
// second, lifting every 1.5 s; each lift ends a stroke: its history entry and its save. The
// timing covers every frame, the lifts among them. A tap on the tool's button chooses it first.
void BM_ColoringScreenFrameWhileDrawing(benchmark::State& state) {
    const char* brush = kStrokeBrushes[state.range(0)];
    state.SetLabel(brush);
    ColoringRun run("unicorn", true);
    if (!run.canvas) return state.SkipWithError("no canvas");
    if (!run.Tap(brush)) return state.SkipWithError("the tool's button cannot be tapped");
    if (engine::Report::Find("brush") == nullptr ||
        std::get<std::string>(*engine::Report::Find("brush")) != brush)
        return state.SkipWithError("the tap did not choose the brush");
    constexpr int kStrokeFrames = 90;
    const double strokesBefore = engine::Report::Number("strokes");
    const double stampsBefore = engine::Report::Number("stampsDrawn");
    int64_t frame = 0;
    for (auto _ : state) {
        const int inStroke = static_cast<int>(frame % (kStrokeFrames + 1));
        const double t = static_cast<double>(frame) / 60.0;
        // Loops of 300 x 220 pixels whose centre wanders across the page.
        const glm::vec2 at{
            static_cast<float>(620 + 300 * std::sin(t * 2.9) + 120 * std::sin(t * 0.37)),
            static_cast<float>(360 + 220 * std::cos(t * 2.3) + 40 * std::sin(t * 0.53))};
        engine::Input::InjectTouch(0, at,
                                   inStroke == 0               ? engine::TouchPhase::Began
                                   : inStroke == kStrokeFrames ? engine::TouchPhase::Ended
                                                               : engine::TouchPhase::Moved);
        run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(run.render->FrameImage().pixels.data());
        ++frame;
    }
    engine::BackgroundWriter::Flush();
    const double strokes = engine::Report::Number("strokes") - strokesBefore;
    const double stamps = engine::Report::Number("stampsDrawn") - stampsBefore;
    if (frame > 2 * kStrokeFrames && strokes < 1) state.SkipWithError("no stroke was drawn");
    state.counters["strokes"] = strokes;
    state.counters["stampsPerFrame"] = stamps / static_cast<double>(std::max<int64_t>(1, frame));
    state.counters["width"] = run.render->FrameImage().width;
    state.counters["height"] = run.render->FrameImage().height;
}
BENCHMARK(BM_ColoringScreenFrameWhileDrawing)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The frame in which something the child did is saved, beside a plain frame, on the whole
// coloring screen at 1280 x 720 with the crayon. Every iteration draws a short stroke
// (untimed, the writer idle), then times `frames` frames starting with the one that matters:
//   mode 0: a frame while the finger moves (the plain frame);
//   mode 1: the frame the finger lifts (the stroke's history entry and save);
//   mode 2: the frame of an undo (the painting as shown is saved);
//   mode 3: the frame a finger lands (the paint under it shows at once).
// With frames > 1 the frames after it are timed too, while the background writer encodes and
// writes on its own thread: run pinned to one core (taskset -c N) so that the writer shares
// the core with the main thread as on a small device. Real time, so the writer's share shows.
void BM_ColoringScreenSaveFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    const char* const labels[] = {"plain", "lift", "undo", "press"};
    state.SetLabel(labels[mode]);
    ColoringRun run("unicorn", true);
    if (!run.canvas) return state.SkipWithError("no canvas");
    if (!run.Tap("crayon")) return state.SkipWithError("the crayon cannot be tapped");
    const double savesBefore = Tintwork::Utils::TextureUtil::SavesWritten();
    int64_t stroke = 0;
    auto at = [&](int step) {
        const float t = static_cast<float>(stroke % 40) * 0.025f;
        return glm::vec2{400 + 400 * t + 6.0f * static_cast<float>(step),
                         250 + 200 * t + 4.0f * static_cast<float>(step)};
    };
    for (auto _ : state) {
        state.PauseTiming();
        ++stroke;
        int step = 0;
        if (mode != 3) {
            engine::Input::InjectTouch(0, at(step++), engine::TouchPhase::Began);
            run.app->Frame(1.0 / 60);
            for (; step < 12; ++step) {
                engine::Input::InjectTouch(0, at(step), engine::TouchPhase::Moved);
                run.app->Frame(1.0 / 60);
            }
            if (mode == 2) {
                engine::Input::InjectTouch(0, at(step), engine::TouchPhase::Ended);
                run.app->Frame(1.0 / 60);
            }
        }
        engine::BackgroundWriter::Flush();
        state.ResumeTiming();
        switch (mode) {
            case 0:
                engine::Input::InjectTouch(0, at(step), engine::TouchPhase::Moved);
                break;
            case 1:
                engine::Input::InjectTouch(0, at(step), engine::TouchPhase::Ended);
                break;
            case 2:
                run.canvas->Undo();
                break;
            case 3:
                engine::Input::InjectTouch(0, at(step), engine::TouchPhase::Began);
                break;
        }
        run.app->Frame(1.0 / 60);
        for (int i = 1; i < frames; ++i) {
            if (mode == 0 || mode == 3)
                engine::Input::InjectTouch(0, at(step + i), engine::TouchPhase::Moved);
            run.app->Frame(1.0 / 60);
        }
        state.PauseTiming();
        if (mode == 0 || mode == 3) {
            engine::Input::InjectTouch(0, at(step + frames), engine::TouchPhase::Ended);
            run.app->Frame(1.0 / 60);
        }
        engine::BackgroundWriter::Flush();
        state.ResumeTiming();
    }
    state.counters["savesWritten"] = Tintwork::Utils::TextureUtil::SavesWritten() - savesBefore;
    state.counters["width"] = run.render->FrameImage().width;
    state.counters["height"] = run.render->FrameImage().height;
}
BENCHMARK(BM_ColoringScreenSaveFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4}})
    ->ArgNames({"mode", "frames"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Arg 1: each timed frame takes a capture (its button's click, as a press makes it); arg 0:
// the same screen's plain frame. Between iterations the flash and the cooldown are run out,
// and the background writer encodes and saves the picture, outside the timing.
void BM_CaptureMainThreadPart(benchmark::State& state) {
    const bool capture = state.range(0) != 0;
    ColoringRun run("unicorn", true);
    if (!run.canvas) return state.SkipWithError("no canvas");
    Screenshot* shot =
        engine::SceneManager::GetActiveScene()->Find("Screenshot")->GetComponent<Screenshot>();
    shot->screenShotCooldown = 0;
    for (auto _ : state) {
        if (capture) shot->CustomScreenCapture();
        run.app->Frame(1.0 / 60);
        state.PauseTiming();
        if (capture) {
            if (!shot->CoolingDown()) state.SkipWithError("the capture did not start");
            run.app->Frame(Screenshot::FlashLength() + 0.1);
            engine::BackgroundWriter::Flush();
        }
        state.ResumeTiming();
    }
    run.app->Frame(1.0 / 60);  // publishes the saves the writer finished
    state.counters["capturesSaved"] = engine::Report::Number("capturesSaved");
    state.counters["orthoSize"] = shot->LastCaptureOrthoSize();
    const glm::ivec2 size = run.canvas->Size();
    state.counters["pageWidth"] = size.x;
    state.counters["pageHeight"] = size.y;
}
BENCHMARK(BM_CaptureMainThreadPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
