// The coloring engine's brush pipeline, measured one core at a time (pin with taskset):
//  (a) a fast 2-second scribble with the crayon (default size) across a 1024 x 768 page,
//      frame by frame through input, filters and stamping: every frame's time, reported as
//      the 95th percentile and the worst frame, and the heap allocations per stamp after
//      warm-up (this program counts every operator new); fed to the input controller, and
//      as a finger's touches on the coloring scene's screen (whole frames);
//  (b) soft dabs through the whole brush pipeline against libmypaint's dab drawing (the open
//      brush engine of the field) for the same dab size, count and places, at two radii: our
//      dab shape is made from the peer's own single dab, so both cover the same pixels, and
//      the covered pixel counts (the peer's read from the alpha of a surface that starts
//      transparent) are checked equal (the run fails otherwise) before any ratio is read; a
//      deliberately halved dab shows that the check fails;
//  (c) region-clipped stamping against the same stamps unclipped (a map of one area, so
//      both paint the same pixels: the stamp counts and both paintings are checked), and the
//      same stamps clipped to a real page's areas (each row checked against its area);
//  (d) a fill of the unicorn page's largest area against a memcpy of the canvas (the fill's
//      pixels and the copy are checked).
// Compare ours / peer from the reported times of one run (build Release to measure).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/page_content.h"
#include "bench_run.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/paths.h"
#include "engine/ui/ui_module.h"
#include "tintwork/canvas/paint_target.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_loader.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/filters/flood_fill_filter.h"
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/material_filter/material_filters.h"
#include "tintwork/tools/filters/point_filters.h"
#include "tintwork/tools/filters/property_binders/property_binders.h"
#include "tintwork/tools/filters/render/renderers.h"
#include "tintwork/tools/filters/render/swatch_shaders.h"
#include "tintwork/tools/line_config.h"

#if __has_include(<libmypaint/mypaint-fixed-tiled-surface.h>)
#include <libmypaint/mypaint-fixed-tiled-surface.h>
#include <libmypaint/mypaint-tiled-surface.h>
#define JOY_HAVE_PEER_BRUSHES 1
#endif

// --- every heap allocation of the program is counted
// (g++ takes the replaced operators' free for a mismatch with new when it inlines them.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> gAllocations{0};
bool gTrapAllocations =
    false;  // with BRUSHES_TRAP_ALLOCATIONS set: stop at the first one after warm-up
}  // namespace
// The replacements pair malloc with free; the compiler, seeing new and free meet once
// inlined, would call that a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++gAllocations;
    if (gTrapAllocations) std::abort();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace Tintwork::Tools;
using namespace Tintwork::Tools::Filters;
constexpr int kW = 1024, kH = 768;

std::filesystem::path Data() {
    return JOY_DATA_DIR_DEFAULT;
}

std::shared_ptr<engine::Texture> LoadPng(const std::string& rel) {
    auto image = engine::PngCodec::DecodeFile(Data() / rel);
    if (!image) return nullptr;
    auto t = std::make_shared<engine::Texture>(std::move(*image), rel);
    t->filterMode = engine::FilterMode::Point;
    return t;
}

// ---------------------------------------------------------------- (a) the scribble
void BM_CrayonScribble_2s_Frames(benchmark::State& state) {
    const BenchState run;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Paths::SetDataFolder(Data());
    auto brushes = BrushLoader::LoadFolder(Data() / "brushes");
    auto crayon = brushes.at("crayon");
    Tintwork::Canvas::PaintTarget canvas(kW, kH);
    canvas.regions = LoadPng("pages/unicorn.regions.png");
    canvas.outline = LoadPng("pages/unicorn.outline.png");
    LineConfig line;
    line.brush = crayon;
    line.color.SetColor({0.94f, 0.38f, 0.36f, 1});
    Tintwork::Controllers::InputController input;
    input.canvas = &canvas;
    input.requireEventSystem = false;
    // A zigzag over the whole page at about 3000 page pixels a second, 120 frames of 1/60 s.
    std::vector<glm::vec2> path;
    for (int f = 0; f <= 120; ++f) {
        const float t = f / 120.0f;
        const float along = std::fmod(t * 4, 1.0f);  // four sweeps across the page
        const bool back = static_cast<int>(t * 4) % 2 == 1;
        path.push_back(
            {back ? 480.0f - 960.0f * along : -480.0f + 960.0f * along, -340.0f + 680.0f * t});
    }
    std::vector<double> frames;
    frames.reserve(path.size());
    int64_t allocationsAfterWarmup = 0, stampsAfterWarmup = 0;
    int iteration = 0;
    for (auto _ : state) {
        frames.clear();
        engine::Time::Reset();
        int64_t alloc0 = 0, stamps0 = 0;
        const bool warm = iteration++ > 0;  // the first stroke fills the pools
        for (size_t f = 0; f < path.size(); ++f) {
            engine::Time::AdvanceFrame(1.0 / 60);
            const bool last = f + 1 == path.size();
            if (f == 10) {  // the stroke is under way
                gTrapAllocations = warm && std::getenv("BRUSHES_TRAP_ALLOCATIONS") != nullptr;
                alloc0 = gAllocations.load();
                stamps0 = GetBrushState().stampsDrawn;
            }
            if (last) {  // the stroke's end records its history entry: not a stamp's cost
                gTrapAllocations = false;
                allocationsAfterWarmup = gAllocations.load() - alloc0;
                stampsAfterWarmup = GetBrushState().stampsDrawn - stamps0;
            }
            const auto t0 = std::chrono::steady_clock::now();
            if (f == 0)
                input.BeginLine(&line, 0, path[f], nullptr, false);
            else if (!last)
                input.ContinueLine(0, path[f], nullptr, true);
            else
                input.EndLine(0, path[f]);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frame_p95_ms"] = sorted[static_cast<size_t>(0.95 * (sorted.size() - 1))];
    state.counters["frame_max_ms"] = sorted.back();
    state.counters["stamps_after_warmup"] = static_cast<double>(stampsAfterWarmup);
    state.counters["allocs_per_stamp"] =
        stampsAfterWarmup ? static_cast<double>(allocationsAfterWarmup) / stampsAfterWarmup : -1;
}
BENCHMARK(BM_CrayonScribble_2s_Frames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same scribble as a finger on the screen of the coloring scene (1280 x 720, headless):
// touches through the input module, the event system's raycasts and drag events, the canvas
// input, the brush and the stamps, and the rest of each frame (the scene's updates, the user
// interface and, with render:1, the screen's render). The frames of the stroke are timed
// whole, beside frames of the same scene with no finger down; the work done is checked (one
// stroke, no dot, stamps).
struct SaveFolder {
    std::filesystem::path path;
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "joyburrow-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~SaveFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

double Percentile95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<size_t>(0.95 * (v.size() - 1))];
}

void BM_CrayonScribble_2s_Touches(benchmark::State& state) {
    SaveFolder save;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::AppConfig config;
    config.headless = true;
    config.startScene = std::string(kColoringSceneName);
    BenchRun run(config);
    std::unique_ptr<engine::Application>& app = run.app;
    engine::Paths::SetDataFolder(Data());
    engine::Paths::SetPersistentFolder(save.path);
    engine::SceneManager::Register(kColoringSceneIndex, std::string(kColoringSceneName),
                                   BuildColoringScene);
    app->AddModule(std::make_unique<engine::InputModule>());
    const bool render = state.range(0) != 0;
    if (render) {
        auto frames = std::make_unique<engine::RenderModule>();
        engine::RenderModule& drawn = *frames;
        app->AddModule(std::move(frames));
        app->AddModule(std::make_unique<engine::UIModule>(drawn));
    } else {
        app->AddModule(std::make_unique<engine::UIModule>(engine::UIModule::kEventsOnly));
    }
    auto finish = [&] { run.End(); };
    if (!app->Start()) {
        finish();
        return state.SkipWithError("the coloring scene did not start");
    }
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    auto* canvas =
        scene.Find("TintworkCanvas")->GetComponent<Tintwork::Controllers::CanvasController>();
    auto* tool = scene.Find("PaintingTool")->GetComponent<ColoringBrushes>();
    canvas->SetActivePageConfig(PageContent::MakeRecord("unicorn"));
    const bool crayon = tool->Select("crayon");
    for (int i = 0; i < 5; ++i) app->Frame(1.0 / 60);
    engine::BackgroundWriter::Flush();
    engine::Camera* camera = engine::Camera::main();
    // The direct scribble's page points, on the screen.
    std::vector<glm::vec2> path;
    const glm::vec3 page = canvas->transform()->Position();
    for (int f = 0; f <= 120; ++f) {
        const float t = f / 120.0f;
        const float along = std::fmod(t * 4, 1.0f);
        const bool back = static_cast<int>(t * 4) % 2 == 1;
        const glm::vec3 world =
            page + glm::vec3(back ? 480.0f - 960.0f * along : -480.0f + 960.0f * along,
                             -340.0f + 680.0f * t, 0);
        path.push_back(glm::vec2(camera->WorldToScreenPoint(world)));
    }
    std::vector<double> frames, idle, framesCpu, idleCpu;
    const int strokes0 = tool->input->strokesEnded, dots0 = tool->input->dotsMade;
    const int64_t stamps0 = GetBrushState().stampsDrawn;
    // Heap allocations of whole frames (the screen's render makes a few of its own): the
    // stroke's frames under way beside the idle frames.
    int64_t allocations = 0, framesTimed = 0, idleAllocations = 0, idleFrames = 0;
    int iteration = 0;
    // Wall time, and this thread's processor time (what the frame cost, whatever else the
    // machine runs meanwhile).
    auto cpuMs = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    auto timed = [&](std::vector<double>& into, std::vector<double>* cpu = nullptr) {
        const double c0 = cpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        app->Frame(1.0 / 60);
        into.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        if (cpu) cpu->push_back(cpuMs() - c0);
    };
    for (auto _ : state) {
        const bool warm =
            iteration++ > 0;  // the first run fills the pools: its frames are left out
        if (iteration == 2) {
            frames.clear();
            idle.clear();
            framesCpu.clear();
            idleCpu.clear();
        }
        for (size_t f = 0; f < path.size(); ++f) {
            const engine::TouchPhase phase = f == 0                 ? engine::TouchPhase::Began
                                             : f + 1 == path.size() ? engine::TouchPhase::Ended
                                                                    : engine::TouchPhase::Moved;
            engine::Input::InjectTouch(0, path[f], phase);
            const int64_t before = gAllocations.load();
            timed(frames, &framesCpu);
            if (warm && f >= 10 &&
                f + 1 < path.size()) {  // the stroke under way (not its start, not its end)
                allocations += gAllocations.load() - before;
                ++framesTimed;
            }
        }
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) app->Frame(1.0 / 60);  // the save's frame
        engine::BackgroundWriter::Flush();
        state.ResumeTiming();
        const int64_t idle0 = gAllocations.load();
        for (int i = 0; i < 60; ++i) timed(idle, &idleCpu);
        if (warm) {
            idleAllocations += gAllocations.load() - idle0;
            idleFrames += 60;
        }
    }
    const int strokes = tool->input->strokesEnded - strokes0, dots = tool->input->dotsMade - dots0;
    const int64_t stamps = GetBrushState().stampsDrawn - stamps0;
    state.counters["frame_p95_ms"] = Percentile95(frames);
    state.counters["frame_max_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["frame_p95_cpu_ms"] = Percentile95(framesCpu);
    state.counters["idle_frame_p95_ms"] = Percentile95(idle);
    state.counters["idle_frame_p95_cpu_ms"] = Percentile95(idleCpu);
    state.counters["stamps_per_stroke"] =
        static_cast<double>(stamps) / std::max<int64_t>(1, state.iterations());
    state.counters["allocs_per_frame"] =
        framesTimed ? static_cast<double>(allocations) / framesTimed : -1;
    state.counters["idle_allocs_per_frame"] =
        idleFrames ? static_cast<double>(idleAllocations) / idleFrames : -1;
    finish();
    if (!crayon || strokes != static_cast<int>(state.iterations()) || dots != 0 ||
        stamps < 100 * state.iterations()) {
        std::fprintf(
            stderr,
            "scribble as touches: crayon %s, %d strokes and %d dots in %lld runs, %lld stamps\n",
            crayon ? "chosen" : "missing", strokes, dots,
            static_cast<long long>(state.iterations()), static_cast<long long>(stamps));
        state.SkipWithError("the touches did not draw one crayon stroke a run");
    }
}
BENCHMARK(BM_CrayonScribble_2s_Touches)
    ->ArgName("render")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// ---------------------------------------------------------------- (b) soft dabs
// Dabs side by side without overlap, so that each pixel's paint comes from one dab and the
// covered pixels of the two engines can be compared exactly: rows of dabs of one radius,
// `step` apart, the first `first` pixels in from the page's lower left corner.
struct DabLayout {
    int radius, rows, perRow, step, first;
    int Box() const { return 2 * radius + 4; }  // the peer's dab may reach past its radius
    int Count() const { return rows * perRow; }
};
constexpr DabLayout kSmallDabs{16, 18, 24, 40, 30}, kLargeDabs{50, 6, 9, 108, 64};
constexpr int kDabRadius = kSmallDabs.radius, kRows = kSmallDabs.rows, kPerRow = kSmallDabs.perRow,
              kDabStep = kSmallDabs.step, kFirst = kSmallDabs.first;
constexpr float kHardness = 0.5f;

// Dab centres on whole pixels, in page pixels from the lower left corner.
std::vector<glm::ivec2> DabCentres(const DabLayout& l = kSmallDabs) {
    std::vector<glm::ivec2> c;
    for (int r = 0; r < l.rows; ++r)
        for (int i = 0; i < l.perRow; ++i)
            c.push_back({l.first + i * l.step, l.first + r * l.step});
    return c;
}

#if defined(JOY_HAVE_PEER_BRUSHES)
struct PeerSurface {
    MyPaintFixedTiledSurface* surface = mypaint_fixed_tiled_surface_new(kW, kH);
    MyPaintSurface* base() { return reinterpret_cast<MyPaintSurface*>(surface); }
    MyPaintTiledSurface* tiled() { return reinterpret_cast<MyPaintTiledSurface*>(surface); }
    // The surface comes with every channel at 0xFFFF, above the peer's 1.0 (0x8000): it is
    // made transparent first, so that the paint a pixel holds is its alpha.
    PeerSurface() {
        const int ts = tiled()->tile_size;
        for (int ty = 0; ty * ts < kH; ++ty)
            for (int tx = 0; tx * ts < kW; ++tx) {
                MyPaintTileRequest req;
                mypaint_tile_request_init(&req, 0, tx, ty, FALSE);
                mypaint_tiled_surface_tile_request_start(tiled(), &req);
                if (req.buffer) std::memset(req.buffer, 0, sizeof(uint16_t) * 4 * ts * ts);
                mypaint_tiled_surface_tile_request_end(tiled(), &req);
            }
    }
    ~PeerSurface() { mypaint_surface_unref(base()); }
    PeerSurface(const PeerSurface&) = delete;
    PeerSurface& operator=(const PeerSurface&) = delete;
    void Dabs(const std::vector<glm::ivec2>& centres, int radius, float r = 0, float g = 0,
              float b = 0) {
        mypaint_surface_begin_atomic(base());
        // The peer's rows run downwards: the same place is row kH - y.
        for (const glm::ivec2 c : centres)
            mypaint_surface_draw_dab(base(), static_cast<float>(c.x), static_cast<float>(kH - c.y),
                                     static_cast<float>(radius), r, g, b, 1.0f, kHardness, 1.0f,
                                     1.0f, 0.0f, 0.0f, 0.0f);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(base(), &roi);
    }
    // How much paint each pixel holds: its alpha (0..1, rows upwards like ours).
    std::vector<float> Alpha() {
        std::vector<float> out(static_cast<size_t>(kW) * kH, 0);
        const int ts = tiled()->tile_size;
        for (int ty = 0; ty * ts < kH; ++ty)
            for (int tx = 0; tx * ts < kW; ++tx) {
                MyPaintTileRequest req;
                mypaint_tile_request_init(&req, 0, tx, ty, TRUE);
                mypaint_tiled_surface_tile_request_start(tiled(), &req);
                for (int y = 0; y < ts; ++y)
                    for (int x = 0; x < ts; ++x) {
                        const int px = tx * ts + x, py = ty * ts + y;
                        if (px >= kW || py >= kH || !req.buffer) continue;
                        const uint16_t* p = req.buffer + (y * ts + x) * 4;
                        out[static_cast<size_t>(kH - 1 - py) * kW + px] = p[3] / 32768.0f;
                    }
                mypaint_tiled_surface_tile_request_end(tiled(), &req);
            }
        return out;
    }
};

// A pixel counts as covered when a dab changed it by at least half an 8-bit step.
constexpr float kCovered = 0.5f / 255;

// Our dab shape: the peer's own single dab, cut out texel for pixel. `halved`: the dab of half
// the radius in the same box (its paint kept only within half the radius), which the check of
// equal work must catch.
std::shared_ptr<engine::Texture> PeerDabShape(const DabLayout& l, bool halved = false) {
    PeerSurface one;
    one.Dabs({{kW / 2, kH / 2}}, l.radius);
    const std::vector<float> a = one.Alpha();
    const int box = l.Box();
    auto t = std::make_shared<engine::Texture>(box, box);
    for (int y = 0; y < box; ++y)
        for (int x = 0; x < box; ++x) {
            float v = a[static_cast<size_t>(kH / 2 - box / 2 + y) * kW + (kW / 2 - box / 2 + x)];
            if (halved &&
                std::hypot(x + 0.5f - box / 2.0f, y + 0.5f - box / 2.0f) > l.radius / 2.0f)
                v = 0;
            t->MutableImage().At(x, y) = {
                255, 255, 255, static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255))};
        }
    t->filterMode = engine::FilterMode::Point;
    t->Apply();
    return t;
}
#endif

struct DabPipeline {
    Tintwork::Canvas::PaintTarget canvas{kW, kH};
    std::shared_ptr<Brush> brush = std::make_shared<Brush>();
    LineConfig line;
    DabLayout layout;
    DabPipeline(std::shared_ptr<engine::Texture> shape, const char* shader,
                const DabLayout& l = kSmallDabs)
        : layout(l) {
        brush->baseSize = {static_cast<float>(shape->Width()), static_cast<float>(shape->Height())};
        auto* status = brush->Add<SetLastBasePointStatus>();
        auto* lin = brush->Add<Interpolators::LinearInterpolator>();
        lin->spacing.value = static_cast<float>(layout.step);
        auto* material = brush->Add<MaterialFilter::SetMaterial>();
        material->material = std::make_shared<engine::Material>(Render::FindSwatchShader(shader));
        material->material->SetMainTexture(std::move(shape));
        auto* colour = brush->Add<PropertyBinders::BindColorToLineConfig>();
        auto* render = brush->Add<Render::RenderSwatchWithPointMaterial>();
        status->nextFilter = lin;
        lin->nextFilter = material;
        material->nextFilter = colour;
        colour->nextFilter = render;
        brush->startFilter = status;
        line.brush = brush;
        line.color.SetColor({0, 0, 0, 1});
    }
    // One stroke per row, from the first centre to the last: the interpolator puts a dab on
    // every centre (world = page pixel - half the page).
    void Rows() {
        const DabLayout& l = layout;
        for (int r = 0; r < l.rows; ++r) {
            const float y = static_cast<float>(l.first + r * l.step - kH / 2);
            BrushContext ctx(&canvas, &line, nullptr, nullptr);
            ctx.ResetBrushContext();
            ctx.AddPoint({static_cast<float>(l.first - kW / 2), y});
            ctx.ApplyFilters(false);
            engine::Time::AdvanceFrame(1.0 / 60);
            ctx.AddPoint({static_cast<float>(l.first + (l.perRow - 1) * l.step - kW / 2), y});
            ctx.ApplyFilters(true);
        }
    }
    int64_t Covered() const {
        int64_t n = 0;
        for (const auto& p : canvas.painting->GetImage().pixels)
            n += p != engine::Color32{255, 255, 255, 255};
        return n;
    }
};

#if defined(JOY_HAVE_PEER_BRUSHES)
const DabLayout& LayoutOf(const benchmark::State& state) {
    return state.range(0) == kLargeDabs.radius ? kLargeDabs : kSmallDabs;
}

// Equal work: one clean pass of each, and the pixels each covers. Our dab shape is the
// peer's, so the counts agree unless the two paint differently.
struct Coverage {
    int64_t dabs, ours, peer;
    bool Equal(const DabLayout& l) const { return dabs == l.Count() && ours == peer; }
};
Coverage CompareCoverage(const DabLayout& l, bool halved) {
    DabPipeline once(PeerDabShape(l, halved), "Tintwork/Swatch", l);
    const int64_t before = GetBrushState().stampsDrawn;
    once.Rows();
    PeerSurface peer;
    peer.Dabs(DabCentres(l), l.radius);
    int64_t peerCovered = 0;
    for (float a : peer.Alpha()) peerCovered += a >= kCovered;
    return {GetBrushState().stampsDrawn - before, once.Covered(), peerCovered};
}

void BM_SoftDabs_Pipeline_Ours(benchmark::State& state) {
    const BenchState run;
    setenv("OMP_NUM_THREADS", "1", 1);
    const DabLayout& l = LayoutOf(state);
    DabPipeline p(PeerDabShape(l), "Tintwork/Swatch", l);
    for (auto _ : state) p.Rows();
    const Coverage c = CompareCoverage(l, false);
    state.counters["dabs"] = static_cast<double>(c.dabs);
    state.counters["covered_ours"] = static_cast<double>(c.ours);
    state.counters["covered_peer"] = static_cast<double>(c.peer);
    state.counters["covered_per_dab"] = static_cast<double>(c.peer) / l.Count();
    state.counters["dabs_per_s"] = benchmark::Counter(
        static_cast<double>(l.Count()), benchmark::Counter::kIsIterationInvariantRate);
    if (!c.Equal(l)) {
        std::fprintf(
            stderr,
            "soft dabs: ours %lld dabs covering %lld pixels, the peer %d dabs covering %lld\n",
            static_cast<long long>(c.dabs), static_cast<long long>(c.ours), l.Count(),
            static_cast<long long>(c.peer));
        state.SkipWithError("unequal work: dab counts or covered pixels differ");
    }
}
BENCHMARK(BM_SoftDabs_Pipeline_Ours)
    ->ArgName("radius")
    ->Arg(kSmallDabs.radius)
    ->Arg(kLargeDabs.radius)
    ->Unit(benchmark::kMillisecond);

void BM_SoftDabs_Peer(benchmark::State& state) {
    const BenchState run;
    setenv("OMP_NUM_THREADS", "1", 1);
    const DabLayout& l = LayoutOf(state);
    const std::vector<glm::ivec2> centres = DabCentres(l);
    PeerSurface peer;
    for (auto _ : state) peer.Dabs(centres, l.radius);
    state.counters["dabs"] = static_cast<double>(centres.size());
    state.counters["dabs_per_s"] = benchmark::Counter(
        static_cast<double>(centres.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SoftDabs_Peer)
    ->ArgName("radius")
    ->Arg(kSmallDabs.radius)
    ->Arg(kLargeDabs.radius)
    ->Unit(benchmark::kMillisecond);

// The check of equal work can fail: with our dab of half the radius it must find the covered
// pixels differ (the run fails if it does not).
void BM_SoftDabs_CheckCatchesAHalvedDab(benchmark::State& state) {
    const BenchState run;
    setenv("OMP_NUM_THREADS", "1", 1);
    const DabLayout& l = LayoutOf(state);
    Coverage c{};
    for (auto _ : state) c = CompareCoverage(l, true);
    state.counters["covered_ours"] = static_cast<double>(c.ours);
    state.counters["covered_peer"] = static_cast<double>(c.peer);
    if (c.Equal(l)) state.SkipWithError("the check took a halved dab for equal work");
}
BENCHMARK(BM_SoftDabs_CheckCatchesAHalvedDab)
    ->ArgName("radius")
    ->Arg(kSmallDabs.radius)
    ->Arg(kLargeDabs.radius)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
#endif

// ---------------------------------------------------------------- (c) clipped and not
std::shared_ptr<engine::Texture> SoftDisc() {
    auto t = std::make_shared<engine::Texture>(2 * kDabRadius, 2 * kDabRadius);
    for (int y = 0; y < 2 * kDabRadius; ++y)
        for (int x = 0; x < 2 * kDabRadius; ++x) {
            const float d = std::hypot(x + 0.5f - kDabRadius, y + 0.5f - kDabRadius) / kDabRadius;
            t->MutableImage().At(x, y) = {
                255, 255, 255, static_cast<uint8_t>(d >= 1 ? 0 : std::lround((1 - d * d) * 255))};
        }
    t->filterMode = engine::FilterMode::Point;
    t->Apply();
    return t;
}

void Stamping(benchmark::State& state, const char* shader) {
    DabPipeline p(SoftDisc(), shader);
    auto one = std::make_shared<engine::Texture>(kW, kH);
    for (auto& px : one->MutableImage().pixels) px = {0, 7, 0, 255};
    one->filterMode = engine::FilterMode::Point;
    one->Apply();
    p.canvas.regions = one;  // one area: the clipped stamps paint what the unclipped ones paint
    const int64_t before = GetBrushState().stampsDrawn;
    for (auto _ : state) p.Rows();
    const int64_t stamps =
        (GetBrushState().stampsDrawn - before) / static_cast<int64_t>(state.iterations());
    // Equal work: one clean pass of each shader over the same map must stamp every dab and
    // leave the same painting, pixel for pixel.
    auto pass = [&](const char* name) {
        DabPipeline once(SoftDisc(), name);
        once.canvas.regions = one;
        once.Rows();
        return once.canvas.painting->GetImage().pixels;
    };
    const auto clipped = pass("Tintwork/SwatchRegion"), unclipped = pass("Tintwork/Swatch");
    const int64_t covered = p.Covered();
    state.counters["stamps"] = static_cast<double>(stamps);
    state.counters["covered"] = static_cast<double>(covered);
    if (stamps != kRows * kPerRow || covered == 0 || clipped != unclipped) {
        std::fprintf(stderr,
                     "stamping (%s): %lld stamps of %d, %lld pixels covered, clipped and unclipped "
                     "paintings %s\n",
                     shader, static_cast<long long>(stamps), kRows * kPerRow,
                     static_cast<long long>(covered), clipped == unclipped ? "equal" : "differ");
        state.SkipWithError("unequal work: stamp counts or paintings differ");
    }
}
void BM_Stamping_RegionClipped(benchmark::State& state) {
    const BenchState run;
    Stamping(state, "Tintwork/SwatchRegion");
}
void BM_Stamping_Unclipped(benchmark::State& state) {
    const BenchState run;
    Stamping(state, "Tintwork/Swatch");
}
BENCHMARK(BM_Stamping_RegionClipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamping_Unclipped)->Unit(benchmark::kMillisecond);

// The same stamps clipped to the unicorn page's areas, many of them cut by its lines. The
// work done: each row of stamps (one stroke) paints what the unclipped row paints on the
// pixels of one area, and nothing elsewhere.
void BM_Stamping_RegionClipped_Page(benchmark::State& state) {
    const BenchState run;
    auto map = LoadPng("pages/unicorn.regions.png");
    if (!map) {
        state.SkipWithError("no unicorn page in the data folder");
        return;
    }
    DabPipeline p(SoftDisc(), "Tintwork/SwatchRegion");
    p.canvas.regions = map;
    const int64_t before = GetBrushState().stampsDrawn;
    for (auto _ : state) p.Rows();
    const int64_t stamps =
        (GetBrushState().stampsDrawn - before) / static_cast<int64_t>(state.iterations());
    DabPipeline clipped(SoftDisc(), "Tintwork/SwatchRegion"), plain(SoftDisc(), "Tintwork/Swatch");
    clipped.canvas.regions = plain.canvas.regions = map;
    clipped.Rows();
    plain.Rows();
    const auto& got = clipped.canvas.painting->GetImage().pixels;
    const auto& all = plain.canvas.painting->GetImage().pixels;
    const auto& areas = map->GetImage().pixels;
    const engine::Color32 white{255, 255, 255, 255};
    int64_t wrong = 0, cut = 0, covered = 0;
    for (int r = 0; r < kRows; ++r) {
        const int y0 = kFirst + r * kDabStep - kDabStep / 2, y1 = y0 + kDabStep;
        int area = -1;  // the area the row's painted pixels show
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                if (got[i] == white) continue;
                if (area < 0) area = areas[i].g;
                wrong += areas[i].g != area;
            }
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                const bool inArea = areas[i].g == area;
                wrong += got[i] != (inArea ? all[i] : white);
                cut += !inArea && all[i] != white;
                covered += got[i] != white;
            }
    }
    state.counters["stamps"] = static_cast<double>(stamps);
    state.counters["covered"] = static_cast<double>(covered);
    state.counters["clipped_away"] = static_cast<double>(cut);
    if (stamps != kRows * kPerRow || covered == 0 || cut == 0 || wrong != 0) {
        std::fprintf(stderr,
                     "stamping on the page: %lld stamps of %d, %lld pixels covered, %lld clipped "
                     "away, %lld wrong\n",
                     static_cast<long long>(stamps), kRows * kPerRow,
                     static_cast<long long>(covered), static_cast<long long>(cut),
                     static_cast<long long>(wrong));
        state.SkipWithError("the clipped stamps did not paint exactly their areas");
    }
}
BENCHMARK(BM_Stamping_RegionClipped_Page)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- (d) the fill
void BM_Fill_LargestArea(benchmark::State& state) {
    const BenchState run;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Paths::SetDataFolder(Data());
    auto fill = BrushLoader::LoadFolder(Data() / "brushes").at("fill");
    Tintwork::Canvas::PaintTarget canvas(kW, kH);
    canvas.regions = LoadPng("pages/unicorn.regions.png");
    LineConfig line;
    line.brush = fill;
    line.color.SetColor({0.37f, 0.7f, 0.93f, 1});
    // The largest area: the most frequent green value of the map.
    std::vector<int64_t> count(256, 0);
    const engine::Image& map = canvas.regions->GetImage();
    for (const auto& px : map.pixels) ++count[px.g];
    const int largest =
        static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    glm::vec2 at{0, 0};
    for (int i = 0; i < kW * kH; ++i)
        if (map.pixels[i].g == largest) {
            at = {i % kW + 0.5f - kW / 2, i / kW + 0.5f - kH / 2};
            break;
        }
    for (auto _ : state) {
        BrushContext ctx(&canvas, &line, nullptr, nullptr);
        ctx.ResetBrushContext();
        ctx.AddPoint(at);
        ctx.ApplyFilters(true);
    }
    // The work done: every pixel of the area, and no other, holds the fill's colour.
    const engine::Color32 colour =
        canvas.painting->GetImage()
            .pixels[static_cast<size_t>(std::lround(at.y - 0.5f + kH / 2)) * kW +
                    static_cast<size_t>(std::lround(at.x - 0.5f + kW / 2))];
    int64_t filled = 0, wrong = 0;
    const auto& painted = canvas.painting->GetImage().pixels;
    for (size_t i = 0; i < painted.size(); ++i) {
        const bool inArea = map.pixels[i].g == largest, isColour = painted[i] == colour;
        filled += inArea && isColour;
        wrong += inArea != isColour;
    }
    state.counters["area_pixels"] = static_cast<double>(count[largest]);
    state.counters["filled_pixels"] = static_cast<double>(filled);
    if (filled != count[largest] || wrong != 0 || colour == engine::Color32{255, 255, 255, 255}) {
        std::fprintf(stderr, "fill: %lld of the area's %lld pixels filled, %lld pixels wrong\n",
                     static_cast<long long>(filled), static_cast<long long>(count[largest]),
                     static_cast<long long>(wrong));
        state.SkipWithError("the fill did not paint exactly the area");
    }
}
BENCHMARK(BM_Fill_LargestArea)->Unit(benchmark::kMicrosecond);

void BM_Memcpy_Canvas(benchmark::State& state) {
    std::vector<engine::Color32> a(static_cast<size_t>(kW) * kH), b(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8),
                static_cast<uint8_t>(i >> 16), 255};
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(engine::Color32));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    // The work done: the whole canvas arrived.
    if (b != a) state.SkipWithError("the copy differs from the canvas");
}
BENCHMARK(BM_Memcpy_Canvas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
