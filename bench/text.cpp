// Text costs: laying out the goal question with its glyphs cached (what a label pays when
// its text changes), the same with every glyph rasterised first (a new font size, as in the
// goal pulse), a cached glyph lookup, and turning a layout into a mesh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"

namespace {

const char* kGoal =
    "Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%><color=white>for\t<br>"
    "<size=150%>7 <size=100%>seconds?";

std::string FontPath() {
    for (std::string p : {std::string(JOY_DATA_DIR_DEFAULT) + "/fonts/Comfortaa-Regular.ttf",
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

}  // namespace

BENCHMARK_MAIN();
