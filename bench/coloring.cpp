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
//     run on the background writer, waited for outside the timing);
//   - the whole coloring screen at rest and while a finger draws a continuous zigzag, at a
//     window size given as arguments, beside a memcpy of a frame of that size (the floor of
//     any frame's memory traffic; the copy is checked to equal the frame);
//   - the canvas camera's layers (the lilac, the painting, the outline) as pixman composites
//     them with the same filters at the camera's scale, beside ours at rest, ours composing
//     every frame whole, and ours in a zoom (the view changing every frame); the pictures are
//     compared before timing.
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
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/paths.h"
#include "engine/ui/ui_module.h"
#include "tintwork/controllers/outline_layer_controller.h"

// pixman is linked only when pkg-config finds it (its include folder comes with the target).
#if __has_include(<pixman.h>)
#include <pixman.h>
#define JOY_HAVE_PIXMAN 1
#endif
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
    explicit ColoringRun(const char* page = "garden", bool wholeScreen = false, int width = 1280,
                         int height = 720) {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        engine::AppConfig config;
        config.headless = true;
        config.startScene = std::string(kColoringSceneName);
        config.width = width;
        config.height = height;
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

// ---------------------------------------------------------------- frames against memcpy
// Window sizes of the frame benchmarks: (1280, 720) and (1920, 1080).
void FrameSizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080});
}

// The peer of every frame: memcpy of a frame's bytes between two buffers made once.
void BM_MemcpyOfTheFrame(benchmark::State& state) {
    const size_t pixels = static_cast<size_t>(state.range(0) * state.range(1));
    std::vector<engine::Color32> src(pixels), dst(pixels);
    for (size_t i = 0; i < pixels; ++i)
        src[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8),
                  static_cast<uint8_t>(i >> 16), 255};
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), pixels * sizeof(engine::Color32));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    if (dst != src) state.SkipWithError("the copy differs from the frame");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels) * 4);
}
BENCHMARK(BM_MemcpyOfTheFrame)
    ->Apply(FrameSizes)
    ->Args({2048, 1536})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

// The whole screen with nothing to do: no finger, no tween, the page as it opened.
void BM_ColoringScreenAtRest(benchmark::State& state) {
    ColoringRun run("unicorn", true, static_cast<int>(state.range(0)),
                    static_cast<int>(state.range(1)));
    if (!run.canvas) return state.SkipWithError("no canvas");
    for (int i = 0; i < 120; ++i) run.app->Frame(1.0 / 60);  // the opening tweens end
    for (auto _ : state) {
        run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(run.render->FrameImage().pixels.data());
    }
    state.counters["width"] = run.render->FrameImage().width;
    state.counters["height"] = run.render->FrameImage().height;
}
BENCHMARK(BM_ColoringScreenAtRest)->Apply(FrameSizes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A finger that never lifts while timed: a zigzag across the page, 20 strokes of the page's
// width a minute... at a child's brisk 900 pixels a second (in a 1280 x 720 frame; scaled with
// the window). The crayon; a lift (and its save) every 20 s falls outside the timing.
void BM_ColoringScreenZigzag(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    ColoringRun run("unicorn", true, w, h);
    if (!run.canvas) return state.SkipWithError("no canvas");
    if (!run.Tap("crayon")) return state.SkipWithError("the crayon cannot be tapped");
    const float s = static_cast<float>(h) / 720.0f;
    // Between the tool bar and the palettes, over the page's middle three fifths.
    const float left = w * 0.5f - 330 * s, right = w * 0.5f + 330 * s;
    const float bottom = h * 0.5f - 250 * s, top = h * 0.5f + 250 * s;
    const float speed = 900 * s / 60;  // pixels a frame
    const float legs = 12, legWidth = (right - left);
    int64_t frame = 0, strokeFrame = 0;
    const double stampsBefore = engine::Report::Number("stampsDrawn");
    auto at = [&](int64_t f) {
        // Along a zigzag of `legs` legs from the top left to the bottom and back.
        const float legLength = std::hypot(legWidth, (top - bottom) / legs);
        const float d = std::fmod(static_cast<float>(f) * speed, 2 * legs * legLength);
        const float leg = std::floor(d / legLength), t = d / legLength - leg;
        const int l = static_cast<int>(leg);
        const int down = l < legs ? l : static_cast<int>(2 * legs) - 1 - l;
        const float y0 = top - (top - bottom) * down / legs;
        const float y1 = top - (top - bottom) * (down + 1) / legs;
        const bool goingDown = l < legs;
        const float tt = goingDown ? t : 1 - t;
        const float x = (down % 2 == 0) ? left + legWidth * tt : right - legWidth * tt;
        return glm::vec2{x, y0 + (y1 - y0) * tt};
    };
    engine::Input::InjectTouch(0, at(0), engine::TouchPhase::Began);
    run.app->Frame(1.0 / 60);
    for (auto _ : state) {
        ++frame;
        if (++strokeFrame == 1200) {
            state.PauseTiming();
            engine::Input::InjectTouch(0, at(frame), engine::TouchPhase::Ended);
            run.app->Frame(1.0 / 60);
            engine::BackgroundWriter::Flush();
            engine::Input::InjectTouch(0, at(frame), engine::TouchPhase::Began);
            run.app->Frame(1.0 / 60);
            strokeFrame = 0;
            state.ResumeTiming();
        }
        engine::Input::InjectTouch(0, at(frame), engine::TouchPhase::Moved);
        run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(run.render->FrameImage().pixels.data());
    }
    engine::Input::InjectTouch(0, at(frame), engine::TouchPhase::Ended);
    run.app->Frame(1.0 / 60);
    engine::BackgroundWriter::Flush();
    const double stamps = engine::Report::Number("stampsDrawn") - stampsBefore;
    if (stamps < 1) state.SkipWithError("the zigzag drew nothing");
    state.counters["stampsPerFrame"] = stamps / static_cast<double>(std::max<int64_t>(1, frame));
    state.counters["width"] = w;
    state.counters["height"] = h;
}
BENCHMARK(BM_ColoringScreenZigzag)->Apply(FrameSizes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef JOY_HAVE_PIXMAN
// ---------------------------------------------------------------- the layers against pixman
// The canvas camera's picture as pixman composites it: black where the camera does not draw,
// its lilac in its viewport, then the painting (SRC) and the outline (OVER) scaled onto the
// page's place on screen with each layer's own filter. Our images are RGBA bytes bottom row
// first: pixman takes them as a8b8g8r8 and its rows in the same order.
struct PixmanLayers {
    int width, height;
    std::vector<uint32_t> frame;
    pixman_image_t* dst = nullptr;
    pixman_image_t* painting = nullptr;
    pixman_image_t* outline = nullptr;
    pixman_image_t* lilac = nullptr;
    pixman_box32_t viewport{};
    glm::vec2 pageMin{}, pageMax{};  // the page's corners on screen (pixels, rows upwards)

    PixmanLayers(ColoringRun& run) {
        const engine::Image& f = run.render->FrameImage();
        width = f.width;
        height = f.height;
        frame.assign(static_cast<size_t>(width) * height, 0);
        dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, frame.data(), width * 4);
        engine::Camera* camera = engine::Camera::main();
        const engine::Rect pr = camera->pixelRect();
        // The camera draws into its pixel rectangle rounded to whole pixels, as the
        // rasteriser maps clip space onto it.
        const int vx = static_cast<int>(std::lround(pr.x)),
                  vy = static_cast<int>(std::lround(pr.y));
        const int vw = static_cast<int>(std::lround(pr.width)),
                  vh = static_cast<int>(std::lround(pr.height));
        viewport = {vx, vy, vx + vw, vy + vh};
        const engine::Color bg = camera->backgroundColor;
        const engine::Color32 c = bg.ToColor32();
        const pixman_color_t fill = {uint16_t(c.r * 257), uint16_t(c.g * 257), uint16_t(c.b * 257),
                                     uint16_t(c.a * 257)};
        lilac = pixman_image_create_solid_fill(&fill);
        const glm::vec3 centre = run.canvas->transform()->Position();
        const glm::vec2 half = glm::vec2(run.canvas->Size()) * 0.5f;
        const glm::vec3 a = camera->WorldToViewportPoint(centre - glm::vec3(half, 0));
        const glm::vec3 b = camera->WorldToViewportPoint(centre + glm::vec3(half, 0));
        pageMin = {vx + std::min(a.x, b.x) * vw, vy + std::min(a.y, b.y) * vh};
        pageMax = {vx + std::max(a.x, b.x) * vw, vy + std::max(a.y, b.y) * vh};
        painting = Wrap(run.Painting(), PIXMAN_x8b8g8r8);
        outline = run.canvas->outlineTexture ? Wrap(*run.canvas->outlineTexture, PIXMAN_a8b8g8r8)
                                             : nullptr;
    }
    ~PixmanLayers() {
        for (pixman_image_t* i : {dst, painting, outline, lilac})
            if (i) pixman_image_unref(i);
    }
    PixmanLayers(const PixmanLayers&) = delete;
    PixmanLayers& operator=(const PixmanLayers&) = delete;

    // A texture's pixels as a pixman image, mapped onto the page's place, with its filter
    // (the painting is drawn opaque: its alpha is not read).
    pixman_image_t* Wrap(const engine::Texture& t, pixman_format_code_t format) {
        auto* bits = const_cast<engine::Color32*>(t.GetImage().pixels.data());
        pixman_image_t* img = pixman_image_create_bits(
            format, t.Width(), t.Height(), reinterpret_cast<uint32_t*>(bits), t.Width() * 4);
        pixman_image_set_filter(img,
                                t.filterMode == engine::FilterMode::Point ? PIXMAN_FILTER_NEAREST
                                                                          : PIXMAN_FILTER_BILINEAR,
                                nullptr, 0);
        // Destination pixel (x, y) reads the texture at (x - page.x0) * texels per pixel.
        const double sx = t.Width() / double(pageMax.x - pageMin.x);
        const double sy = t.Height() / double(pageMax.y - pageMin.y);
        pixman_transform_t m;
        pixman_transform_init_identity(&m);
        m.matrix[0][0] = pixman_double_to_fixed(sx);
        m.matrix[0][2] = pixman_double_to_fixed(-pageMin.x * sx);
        m.matrix[1][1] = pixman_double_to_fixed(sy);
        m.matrix[1][2] = pixman_double_to_fixed(-pageMin.y * sy);
        pixman_image_set_transform(img, &m);
        pixman_image_set_repeat(img, PIXMAN_REPEAT_PAD);
        return img;
    }

    void Compose() {
        std::fill(frame.begin(), frame.end(), 0xFF000000u);  // black where the camera is not
        pixman_region32_t clip;
        pixman_region32_init_rect(&clip, viewport.x1, viewport.y1, viewport.x2 - viewport.x1,
                                  viewport.y2 - viewport.y1);
        pixman_image_set_clip_region32(dst, &clip);
        const int vx = viewport.x1, vy = viewport.y1, vw = viewport.x2 - viewport.x1,
                  vh = viewport.y2 - viewport.y1;
        pixman_image_composite32(PIXMAN_OP_SRC, lilac, nullptr, dst, 0, 0, 0, 0, vx, vy, vw, vh);
        // The pixels whose centres the page covers.
        const int px = static_cast<int>(std::ceil(pageMin.x - 0.5f)),
                  py = static_cast<int>(std::ceil(pageMin.y - 0.5f));
        const int pw = static_cast<int>(std::ceil(pageMax.x - 0.5f)) - px,
                  ph = static_cast<int>(std::ceil(pageMax.y - 0.5f)) - py;
        pixman_image_composite32(PIXMAN_OP_SRC, painting, nullptr, dst, px, py, 0, 0, px, py, pw,
                                 ph);
        if (outline)
            pixman_image_composite32(PIXMAN_OP_OVER, outline, nullptr, dst, px, py, 0, 0, px, py,
                                     pw, ph);
        pixman_image_set_clip_region32(dst, nullptr);
        pixman_region32_fini(&clip);
    }
};

// How many pixels of our frame differ from pixman's, and by how much at most. Where a pixel
// centre falls within a rounding step of a texel edge (our 16.16 walk, pixman's matrix) the
// two sides may pick neighbouring texels: a few in a thousand may then differ.
struct Agreement {
    size_t differing = 0;
    int worst = 0;
};
Agreement Compare(const engine::Image& ours, const std::vector<uint32_t>& peer) {
    Agreement a;
    for (size_t i = 0; i < peer.size(); ++i) {
        const engine::Color32 o = ours.pixels[i];
        const uint32_t p = peer[i];
        const int d =
            std::max({std::abs(int(o.r) - int(p & 255)), std::abs(int(o.g) - int(p >> 8 & 255)),
                      std::abs(int(o.b) - int(p >> 16 & 255))});
        a.worst = std::max(a.worst, d);
        a.differing += d > 2;
    }
    return a;
}
constexpr size_t kTieShare = 500;  // at most one pixel in this many may pick another texel

// Ours: the canvas camera's frame (the renderer alone, no UI) with a painted page.
struct LayersRun {
    ColoringRun run{"unicorn", false};
    LayersRun() {
        if (!run.canvas) return;
        // Some paint, so that the painting is not one colour: bands of the palette's red.
        engine::Image& img = run.Painting().MutableImage();
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if ((x / 37 + y / 23) % 3 == 0) img.At(x, y) = {240, 96, 93, 255};
        run.Painting().Apply();
        run.app->Frame(1.0 / 60);
    }
};

bool LayersAgree(benchmark::State& state, LayersRun& layers) {
    if (!layers.run.canvas) {
        state.SkipWithError("no canvas");
        return false;
    }
    PixmanLayers peer(layers.run);
    peer.Compose();
    const Agreement a = Compare(layers.run.render->FrameImage(), peer.frame);
    state.counters["differing"] = static_cast<double>(a.differing);
    if (a.differing * kTieShare > peer.frame.size()) {
        std::fprintf(stderr, "layers: %zu pixels differ from pixman's (at most %d)\n", a.differing,
                     a.worst);
        state.SkipWithError("our layers and pixman's differ");
        return false;
    }
    return true;
}

void BM_ColoringLayers_Pixman(benchmark::State& state) {
    LayersRun layers;
    if (!LayersAgree(state, layers)) return;
    PixmanLayers peer(layers.run);
    for (auto _ : state) {
        peer.Compose();
        benchmark::DoNotOptimize(peer.frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["outlineBilinear"] =
        layers.run.canvas->outlineTexture &&
        layers.run.canvas->outlineTexture->filterMode == engine::FilterMode::Bilinear;
}
BENCHMARK(BM_ColoringLayers_Pixman)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Ours at rest: the frame of the same run, nothing changed.
void BM_ColoringLayers_OursAtRest(benchmark::State& state) {
    LayersRun layers;
    if (!LayersAgree(state, layers)) return;
    for (auto _ : state) {
        layers.run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(layers.run.render->FrameImage().pixels.data());
    }
}
BENCHMARK(BM_ColoringLayers_OursAtRest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Ours composing every frame whole, as the peer does (the plain way: no damage, no kept
// picture), and a frame of a zoom (the view changes every frame: the kept picture is
// composed again whole and copied to the frame).
void BM_ColoringLayers_OursWhole(benchmark::State& state) {
    LayersRun layers;
    if (!LayersAgree(state, layers)) return;
    layers.run.render->SetDamageTracking(false);
    for (auto _ : state) {
        layers.run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(layers.run.render->FrameImage().pixels.data());
    }
}
BENCHMARK(BM_ColoringLayers_OursWhole)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ColoringLayers_OursZooming(benchmark::State& state) {
    LayersRun layers;
    if (!LayersAgree(state, layers)) return;
    engine::Camera* camera = engine::Camera::main();
    const float size = camera->orthographicSize;
    int64_t frame = 0;
    for (auto _ : state) {
        camera->orthographicSize = size * (frame++ % 2 ? 0.999f : 1.0f);
        layers.run.app->Frame(1.0 / 60);
        benchmark::DoNotOptimize(layers.run.render->FrameImage().pixels.data());
    }
    camera->orthographicSize = size;
}
BENCHMARK(BM_ColoringLayers_OursZooming)->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

}  // namespace

BENCHMARK_MAIN();
