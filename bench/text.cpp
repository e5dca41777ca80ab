// Text costs: laying out the goal question with its glyphs cached (what a label pays when
// its text changes), the same with every glyph rasterised first (a new font size, as in the
// goal pulse), a cached glyph lookup, turning a layout into a mesh, and whole frames of the
// outlined goal question on a 1920 x 1080 canvas shown at 1280 x 720: through its pulse
// (60 to 120 and back, as the game tweens it) and still after it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace {

const char* kGoal =
    "Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%><color=white>for\t<br>"
    "<size=150%>7 <size=100%>seconds?";

std::string FontPath() {
    for (std::string p :
         {std::string(JOY_DATA_DIR_DEFAULT) + "/fonts/Comfortaa-Regular.ttf",
          std::string("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf")}) {
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

engine::TextSettings GoalSettings() {
    engine::TextSettings s;
    s.fontSize = 60;
    s.width = 1600;
    s.height = 300;
    s.align = engine::TextAlign::Center;
    return s;
}

bool Ready(benchmark::State& state, const std::string& path) {
    if (path.empty()) state.SkipWithError("font missing");
    return !path.empty();
}

void BM_LayoutCachedGlyphs(benchmark::State& state) {
    std::string path = FontPath();
    if (!Ready(state, path)) return;
    engine::Font font(path);
    engine::TextSettings settings = GoalSettings();
    engine::TextLayout::Build(font, kGoal, settings);
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextLayout::Build(font, kGoal, settings));
}
BENCHMARK(BM_LayoutCachedGlyphs);

void BM_LayoutNewFontSize(benchmark::State& state) {
    std::string path = FontPath();
    if (!Ready(state, path)) return;
    engine::TextSettings settings = GoalSettings();
    for (auto _ : state) {
        state.PauseTiming();
        auto font = std::make_unique<engine::Font>(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::TextLayout::Build(*font, kGoal, settings));
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutNewFontSize)->Unit(benchmark::kMicrosecond);

void BM_CachedGlyphLookup(benchmark::State& state) {
    std::string path = FontPath();
    if (!Ready(state, path)) return;
    engine::Font font(path);
    for (char32_t c = U' '; c < U'~'; ++c) font.GetGlyph(c, 60);
    char32_t c = U' ';
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.GetGlyph(c, 60));
        c = c == U'}' ? U' ' : c + 1;
    }
}
BENCHMARK(BM_CachedGlyphLookup);

void BM_TextMeshBuild(benchmark::State& state) {
    std::string path = FontPath();
    if (!Ready(state, path)) return;
    engine::Font font(path);
    engine::TextLayout layout = engine::TextLayout::Build(font, kGoal, GoalSettings());
    engine::Mesh mesh;
    for (auto _ : state) {
        engine::TextMesh::Build(layout, font, mesh, {-800, -150});
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BM_TextMeshBuild);

// The goal question in its HUD place, outlined, with the size ladder a font size tween sets.
struct GoalFrame {
    std::unique_ptr<engine::Application> app;
    engine::RenderModule* render = nullptr;
    engine::Label* label = nullptr;
    bool ok = false;

    GoalFrame() {
        engine::Log::SetEchoEnabled(false);
        std::shared_ptr<engine::Font> font;
        const std::string path = std::string(JOY_DATA_DIR_DEFAULT) + "/fonts/Comfortaa-Bold.ttf";
        if (std::filesystem::exists(path)) font = std::make_shared<engine::Font>(path);
        engine::AppConfig config;
        config.headless = true;
        config.width = 1280;
        config.height = 720;
        config.startScene = "TextBench";
        app = std::make_unique<engine::Application>(config);
        engine::SceneManager::Register(901, "TextBench", [this, font](engine::Scene&) {
            engine::RectTransform* root = engine::CreateUIObject("Canvas");
            root->gameObject()->AddComponent<engine::Canvas>();
            root->gameObject()->AddComponent<engine::CanvasScaler>();
            engine::RectTransform* t = engine::CreateUIObject("Goal", root);
            t->SetAnchors({0.5f, 1}, {0.5f, 1});
            t->SetAnchoredPosition({220, -150});
            t->SetSizeDelta({1120, 240});
            label = t->gameObject()->AddComponent<engine::Label>();
            label->font = font;
            label->text = kGoal;
            label->fontSize = 60;
            label->alignment = engine::TextAlign::Center;
            label->outlineWidth = 4;
            label->outlineColor = engine::Color(0.1f, 0.06f, 0.2f, 1.0f);
            label->darkGlyphOutlineColor = engine::Color(1, 1, 1, 0.9f);
            label->rasterStep = 0.125f;
        });
        auto r = std::make_unique<engine::RenderModule>();
        render = r.get();
        app->AddModule(std::move(r));
        app->AddModule(std::make_unique<engine::UIModule>(*render));
        ok = font && font->IsValid() && app->Start() && label;
    }
    ~GoalFrame() {
        app->Finish();
        app.reset();
    }
};

// range(0): 0 a frame of the pulse (3 s at 60 frames a second, round and round), 1 a frame
// of the question still at 60 after a pulse.
void BM_GoalQuestionFrame(benchmark::State& state) {
    GoalFrame g;
    if (!g.ok) return state.SkipWithError("font or scene missing");
    const bool pulse = state.range(0) == 0;
    auto sizeAt = [](int frame) {
        const int f = frame % 180;
        return f < 60 ? 60.0f + f : f < 120 ? 120.0f : 120.0f - (f - 120);
    };
    // One pulse first, so the still label is one that has pulsed.
    for (int f = 0; f <= 180; ++f) {
        g.label->fontSize = sizeAt(f);
        engine::Canvas::DrawOverlays(g.render->Frame());
    }
    int frame = 0;
    for (auto _ : state) {
        if (pulse) g.label->fontSize = sizeAt(frame++);
        engine::Canvas::DrawOverlays(g.render->Frame());
    }
}
BENCHMARK(BM_GoalQuestionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
