// Swatch meshes, materials and pixels: what the renderers, the region shader, the fill, the
// pattern and the eraser put into a painting.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/render/rasterizer.h"
#include "support/engine_fixture.h"
#include "tintwork/canvas/mesh_pool.h"
#include "tintwork/stroke_test_support.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/filters/flood_fill_filter.h"
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/material_filter/material_filters.h"
#include "tintwork/tools/filters/point_filters.h"
#include "tintwork/tools/filters/property_binders/property_binders.h"
#include "tintwork/tools/filters/randomizers/randomizers.h"
#include "tintwork/tools/filters/render/renderers.h"
#include "tintwork/tools/filters/render/swatch_shaders.h"
#include "tintwork/utils/material_cache.h"
#include "tintwork/utils/mesh_util.h"

using namespace Tintwork::Tools;
using namespace Tintwork::Tools::Filters;
using Tintwork::Utils::MaterialCache;
using Tintwork::Utils::MeshUtil;
using tintworktest::Chain;
using tintworktest::StrokeBench;

namespace {

constexpr engine::Color32 kWhite{255, 255, 255, 255};

// Point filtering makes a read return one texel's exact value. Region maps depend on that: a blend
// of areas 10 and 20 would read as 15, an area that does not exist.
std::shared_ptr<engine::Texture> Solid(int w, int h, engine::Color32 c) {
    auto t = std::make_shared<engine::Texture>(w, h);
    for (auto& p : t->MutableImage().pixels) p = c;
    t->filterMode = engine::FilterMode::Point;
    t->Apply();
    return t;
}

// The single white texel makes the swatch a hard, fully opaque rectangle in the point's own
// colour, so tests can compare exact colours and count pixels.
std::shared_ptr<engine::Material> SwatchMaterial(const char* shader) {
    auto m = std::make_shared<engine::Material>(Render::FindSwatchShader(shader));
    m->SetMainTexture(Solid(1, 1, kWhite));
    return m;
}

// A 40 x 20 page: area 10 left of a line at columns 19 and 20, area 20 right of it.
struct TwoAreaPage {
    // The area number sits in the green channel. The two line columns belong to different areas:
    // column 19 to area 10 and column 20 to area 20. The outline marks the line by its alpha
    // alone, since its colour is black both on and off the line.
    std::shared_ptr<engine::Texture> regions = Solid(40, 20, {0, 10, 0, 255});
    std::shared_ptr<engine::Texture> outline = Solid(40, 20, {0, 0, 0, 0});
    TwoAreaPage() {
        for (int y = 0; y < 20; ++y) {
            for (int x = 20; x < 40; ++x) regions->MutableImage().At(x, y) = {0, 20, 0, 255};
            outline->MutableImage().At(19, y) = {0, 0, 0, 255};
            outline->MutableImage().At(20, y) = {0, 0, 0, 255};
        }
        regions->Apply();
        outline->Apply();
    }
};

// status -> linear -> material -> line colour -> renderer.
struct PaintBrush {
    StrokeBench& b;
    SetLastBasePointStatus* status;
    Interpolators::LinearInterpolator* lin;
    MaterialFilter::SetMaterial* material;
    PropertyBinders::BindColorToLineConfig* colour;
    Render::RenderSwatchWithPointMaterial* render;
    // Fills the brush the bench already has instead of making one, and sets the bench's line
    // colour to opaque red. The order in Chain matters: the material and colour must be on the
    // points before the renderer at the end reads them.
    PaintBrush(StrokeBench& bench, const char* shader, float size, float spacing) : b(bench) {
        b.brush->baseSize = {size, size};
        status = b.brush->Add<SetLastBasePointStatus>();
        lin = b.brush->Add<Interpolators::LinearInterpolator>();
        lin->spacing.value = spacing;
        material = b.brush->Add<MaterialFilter::SetMaterial>();
        material->material = SwatchMaterial(shader);
        colour = b.brush->Add<PropertyBinders::BindColorToLineConfig>();
        render = b.brush->Add<Render::RenderSwatchWithPointMaterial>();
        Chain(*b.brush, {status, lin, material, colour, render});
        b.line.color.SetColor({1, 0, 0, 1});
    }
};

// Compares all four channels exactly. The column range is half open, and a negative x1 means up to
// the right edge, so the defaults count the whole image.
int CountColour(const engine::Image& image, engine::Color32 c, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width;
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x1; ++x) n += image.At(x, y) == c;
    return n;
}

TEST(MeshUtil, CornersAndCanvasPositions) {
    auto mesh = MeshUtil::CreatePlaneMesh(100, 100);
    // The plane has six vertices, three for each triangle, with none shared. The second triangle
    // lists its last two the other way round, which is why vertices 1 and 5 are the same corner
    // below.
    EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(mesh->vertices[0], glm::vec3(-50, -50, 0));
    EXPECT_EQ(mesh->vertices[4], glm::vec3(50, 50, 0));
    EXPECT_TRUE(mesh->IsValid());
    MeshUtil::UpdateMeshUV2(*mesh, 100, 100, {0, 0}, 0, 1000, 500, {0, 0});
    // An offset from the canvas centre is divided by the canvas size and moved by one half. The
    // first corner is at (-50, -50) on 1000 x 500, so it gives -50 / 1000 + 0.5 = 0.45 and -50 /
    // 500 + 0.5 = 0.4.
    const glm::vec2 expected[] = {{0.45f, 0.4f}, {0.45f, 0.6f}, {0.55f, 0.4f},
                                  {0.55f, 0.4f}, {0.55f, 0.6f}, {0.45f, 0.6f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(mesh->uv[1][i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(mesh->uv[1][i].y, expected[i].y, 1e-6) << i;
    }
    // A quarter turn takes (x, y) to (-y, x), so the corner at (-50, -50) moves to (50, -50). Only
    // the second coordinate set is checked for the turn.
    MeshUtil::UpdateMeshUV2(*mesh, 100, 100, {0, 0}, 90, 1000, 500, {0, 0});
    EXPECT_NEAR(mesh->uv[1][0].x, 50.0f / 1000 + 0.5f, 1e-6);  // offset (50, -50)
    EXPECT_NEAR(mesh->uv[1][0].y, -50.0f / 500 + 0.5f, 1e-6);
}

using MeshPoolTest = enginetest::EngineFixture;

TEST_F(MeshPoolTest, SizesAreBoundedBelowAndMeshesComeBackNextFrame) {
    StrokeBench b;
    b.brush->minSize = {1, 1};
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    Point p;
    p.Size = {100, 100};
    // The scaled size would be 100 * 0.001 = 0.1, which is below the brush's minimum of 1, so the
    // mesh has to come out 1 wide with corners at 0.5.
    p.Scale = 0.001f;
    auto* pool = Tintwork::Canvas::MeshPool::Instance();
    // The pool is a shared instance, so the test compares with the count it finds rather than with
    // a fixed number.
    const size_t free = pool->FreeCount();
    auto mesh = pool->GetMesh(ctx, p, {0.5f, 0.5f});
    EXPECT_EQ(mesh->vertices[4], glm::vec3(0.5f, 0.5f, 0));  // 1 x 1, not smaller
    // Channel 3 carries the position passed to GetMesh, the stroke's origin, which the region
    // shader needs at every vertex.
    EXPECT_EQ(mesh->uv[3][2], glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(pool->FreeCount(), free - 1);
    // Meshes return by frame, not when the caller is done with them: a mesh may be used only
    // within the frame that asked for it. The next request takes back the first mesh and lends
    // one, so the count stays at one below the start.
    engine::Time::AdvanceFrame(1.0 / 60);
    pool->GetMesh(ctx, p, {0, 0});
    EXPECT_EQ(pool->FreeCount(), free - 1);  // last frame's mesh returned, this one lent
}

using RendererTest = enginetest::EngineFixture;

TEST_F(RendererTest, StampsReadyPointsOnceAndNeverNotSet) {
    StrokeBench b(20, 20);
    auto* render = b.brush->Add<Render::RenderSwatchWithPointMaterial>();
    b.brush->startFilter = render;
    b.brush->baseSize = {4, 4};
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    auto material = SwatchMaterial("Tintwork/Swatch");
    const PointStatus statuses[] = {PointStatus::NotSet, PointStatus::ReadyToApply,
                                    PointStatus::Temporary};
    // Position 0 is the middle of the 20 pixel canvas, so the points centre on columns 4, 10 and
    // 16. Each stamp is 4 wide and covers columns 2 to 5, 8 to 11 or 14 to 17, so none can hide
    // another.
    const float xs[] = {-6, 0, 6};
    for (int i = 0; i < 3; ++i) {
        Point& p = *BrushContext::GetPointNode(ctx.Points());
        p.Position = {xs[i], 0};
        p.Size = {4, 4};
        p.Status = statuses[i];
        p.Material = material;
        p.PointColor.SetColor({0, 0, 1, 1});
    }
    // The list of frame draws is global. Emptying it first means that anything found in it
    // afterwards came from this pass.
    engine::Graphics::ClearFrameDraws();
    ctx.ApplyFilters(false);
    const engine::Image& img = b.canvas.painting->GetImage();
    EXPECT_EQ(CountColour(img, {0, 0, 255, 255}), 16);  // the ready one only, 4 x 4
    EXPECT_EQ(img.At(10, 10), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(img.At(4, 10), kWhite);                     // NotSet: neither stamped nor previewed
    EXPECT_EQ(img.At(16, 10), kWhite);                    // Temporary: not in the painting
    EXPECT_TRUE(engine::Graphics::FrameDraws().empty());  // no preview without a source camera
    // The ready point is the middle one of three, so it is second in the list whichever end new
    // points are added to.
    EXPECT_EQ(std::next(ctx.Points().begin())->Status, PointStatus::CopiedToCanvas);
}

using MaterialCacheTest = enginetest::EngineFixture;

TEST_F(MaterialCacheTest, SixthKeyEvictsTheFirst) {
    // The cache is static and outlives a test, so the count below is only meaningful from an empty
    // start.
    MaterialCache::PurgeCache();
    StrokeBench b;
    BrushContext ctx{&b.canvas, &b.line, nullptr, nullptr};
    // Holding every parent and copy to the end keeps their addresses from being reused. Otherwise
    // a copy made anew could land on the address of an evicted one and the comparison of pointers
    // would mislead.
    std::vector<std::shared_ptr<engine::Material>> parents, copies;
    for (int i = 0; i < 6; ++i) {
        parents.push_back(SwatchMaterial("Tintwork/Swatch"));
        copies.push_back(MaterialCache::GetCachedMaterial(ctx, parents.back(), nullptr));
    }
    EXPECT_EQ(MaterialCache::Count(), 5u);
    // The hit is checked before the miss, because a miss adds an entry to the full cache and
    // pushes another one out.
    EXPECT_EQ(MaterialCache::GetCachedMaterial(ctx, parents[5], nullptr), copies[5]);
    EXPECT_NE(MaterialCache::GetCachedMaterial(ctx, parents[0], nullptr), copies[0]);  // made anew
    EXPECT_NE(copies[1].get(), parents[1].get());

    // The obsolete renderer's choice: no region map, no region material.
    MaterialCache::PurgeCache();
    auto normal = SwatchMaterial("Tintwork/Swatch");
    auto region = SwatchMaterial("Tintwork/SwatchRegion");
    // The canvas has no region map yet, so the normal material is chosen although a region
    // material is on offer.
    auto chosen = MaterialCache::GetMaterial(ctx, normal, region);
    EXPECT_EQ(chosen->GetShader(), normal->GetShader());
    EXPECT_FALSE(chosen->GetTexture("_RegionTex"));
    // Now the opposite case: there is a region map but no region material. The normal material
    // still serves, and a warning is logged, so the capture must exist before the call.
    b.canvas.regions = Solid(4, 4, {0, 1, 0, 255});
    engine::LogCapture log;
    EXPECT_EQ(MaterialCache::GetMaterial(ctx, normal, nullptr)->GetShader(), normal->GetShader());
    EXPECT_TRUE(log.Contains("You didn't specified regionlayer material for this brush"));
    MaterialCache::PurgeCache();
}

using RegionPaintingTest = enginetest::EngineFixture;

TEST_F(RegionPaintingTest, AStrokeAcrossALinePaintsOnlyWhereItBegan) {
    StrokeBench b(40, 20);
    TwoAreaPage page;
    b.canvas.regions = page.regions;
    PaintBrush brush(b, "Tintwork/SwatchRegion", 6, 1);
    // On the 40 wide page, -15 is column 5, and a 6 wide stamp there covers columns 2 to 7. The
    // stroke runs on to column 35, well inside the right area, but only columns 2 to 19 share the
    // origin's area: 18 columns of 6 rows.
    b.Begin({-15, 0});
    b.Move({15, 0}, true);
    const engine::Image& img = b.canvas.painting->GetImage();
    EXPECT_EQ(CountColour(img, {255, 0, 0, 255}, 0, 20), 18 * 6);  // columns 2 to 19, rows 7 to 12
    EXPECT_EQ(CountColour(img, {255, 0, 0, 255}, 20, 40), 0);

    // Without a region map the same stroke crosses the line.
    StrokeBench free(40, 20);
    PaintBrush plain(free, "Tintwork/SwatchRegion", 6, 1);
    free.Begin({-15, 0});
    free.Move({15, 0}, true);
    // The last stamp reaches column 37, so up to 18 columns right of the line can be red. The
    // bound asks for more than 14 of them, which leaves room for the exact position of the last
    // stamp.
    EXPECT_GT(CountColour(free.canvas.painting->GetImage(), {255, 0, 0, 255}, 20, 40), 6 * 14);
}

TEST_F(RegionPaintingTest, ATapOnALineTakesTheNearestArea) {
    StrokeBench b(40, 20);
    TwoAreaPage page;
    b.canvas.regions = page.regions;
    // The outline is what tells the canvas that a tap hit a line. The region map alone gives every
    // pixel an area, the line's pixels included.
    b.canvas.outline = page.outline;
    // The region map hands the line's right column to area 10, as if grown unevenly.
    for (int y = 0; y < 20; ++y) page.regions->MutableImage().At(20, y) = {0, 10, 0, 255};
    page.regions->Apply();
    // A swatch of 8 around 20.9 spans 16.9 to 24.9, so it covers both columns checked below, 22
    // and 17. Only the choice of area decides which of them is painted.
    PaintBrush brush(b, "Tintwork/SwatchRegion", 8, 1);
    b.Dot({0.9f, 0});  // on column 20, nearer to area 20's first column 21
    const engine::Image& img = b.canvas.painting->GetImage();
    EXPECT_EQ(img.At(22, 10), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(17, 10), kWhite);
    // The origin itself has moved off the line. The tap was at 20.9 / 40 = 0.5225, and the first
    // column of area 20 beyond the line starts at 21 / 40 = 0.525.
    EXPECT_GT(b.ctx->FirstPointUVPosition.x, 21.0f / 40);
}

using RegionFillTest = enginetest::EngineFixture;

TEST_F(RegionFillTest, FillsExactlyTheAreaOnReleaseAndKeepsTheLineColour) {
    StrokeBench b(30, 20);
    // Area 2 is 14 columns by 7 rows, 98 pixels, less the one pixel hole set below, which leaves
    // 97.
    auto regions = Solid(30, 20, {0, 1, 0, 255});
    for (int y = 5; y < 12; ++y)
        for (int x = 3; x < 17; ++x) regions->MutableImage().At(x, y) = {0, 2, 0, 255};
    // Red and blue differ from the rest of area 1 here while green is the same, so the hole also
    // shows that green alone decides the area.
    regions->MutableImage().At(8, 8) = {9, 1, 9, 255};  // a hole of area 1 inside area 2
    regions->Apply();
    b.canvas.regions = regions;
    // The fill stamps on the last update only, so its material comes from the cache, which
    // writes the stroke's origin then too.
    auto* fill = b.brush->Add<FloodFillFilter>();
    // This changes the colour of the points on their way to the renderer. The line's own colour
    // must stay as it is, which the comparison with the copy in before checks.
    auto* recolour = b.brush->Add<Randomizers::RandomColor>();
    auto* render = b.brush->Add<Render::RenderSwatch>();
    render->normalMaterial = SwatchMaterial("Tintwork/Swatch");
    render->regionMaterial = SwatchMaterial("Tintwork/SwatchRegion");
    Chain(*b.brush, {fill, recolour, render});
    b.line.color.SetColor({0, 0.5f, 0, 1});
    const PointColor before = b.line.color;
    // The counter is shared brush state that other tests also raise, so only the difference
    // counts.
    const int64_t stamps = GetBrushState().stampsDrawn;

    // On the 30 x 20 page this is pixel (10, 9), inside area 2 and clear of the hole at (8, 8).
    b.Begin({-5, -1});  // inside area 2
    b.Move({0, 0});
    // The fill keeps no base points between updates, so a drag leaves nothing for the renderer to
    // stamp before the release.
    EXPECT_TRUE(b.ctx->BasePoints().empty());
    EXPECT_EQ(CountColour(b.canvas.painting->GetImage(), kWhite),
              600);         // nothing while the finger is down
    // The release is at pixel (35, 15), off the 30 wide page, so a fill that used the last point
    // instead of the first would miss area 2.
    b.Move({20, 5}, true);  // released elsewhere: the touch-down area is filled
    EXPECT_EQ(GetBrushState().stampsDrawn, stamps + 1);
    const engine::Image& img = b.canvas.painting->GetImage();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inArea = regions->GetImage().At(x, y).g == 2;
            // The random colour is not known to the test, so it asks only whether the pixel is
            // still white. This checks both ways: no gap inside the area and no paint outside it.
            EXPECT_EQ(img.At(x, y) != kWhite, inArea) << x << "," << y;
        }
    EXPECT_EQ(b.line.color, before);

    // A tap fills the same way.
    StrokeBench tap(30, 20);
    tap.canvas.regions = regions;
    // The same brush and chain serve a second bench, so nothing from the finished stroke may
    // linger in the filters.
    tap.line.brush = b.brush;
    tap.Dot({-5, -1});
    EXPECT_EQ(CountColour(tap.canvas.painting->GetImage(), kWhite), 600 - 14 * 7 + 1);
}

using PatternPaintingTest = enginetest::EngineFixture;

TEST_F(PatternPaintingTest, AStrokeShowsThePatternInCanvasSpace) {
    StrokeBench b(16, 16);
    // Texels whose coordinates add up to an even number are red, the others blue. The loop at the
    // end uses the same rule on canvas pixels.
    auto pattern = std::make_shared<engine::Texture>(2, 2);
    pattern->MutableImage().At(0, 0) = {255, 0, 0, 255};
    pattern->MutableImage().At(1, 1) = {255, 0, 0, 255};
    pattern->MutableImage().At(1, 0) = {0, 0, 255, 255};
    pattern->MutableImage().At(0, 1) = {0, 0, 255, 255};
    pattern->filterMode = engine::FilterMode::Point;
    // The pattern is 2 texels wide and the canvas 16 pixels, so it has to repeat 8 times each way
    // to give one texel to each pixel.
    pattern->wrapMode = engine::WrapMode::Repeat;
    pattern->Apply();
    b.line.texture = pattern;
    // One dot in the middle spans all 16 columns and rows 6 to 9. Rows outside this band must stay
    // white.
    b.brush->baseSize = {16, 4};
    auto* status = b.brush->Add<SetLastBasePointStatus>();
    auto* lin = b.brush->Add<Interpolators::LinearInterpolator>();
    lin->spacing.value = 1;
    auto* material = b.brush->Add<MaterialFilter::SetMaterial>();
    material->material = SwatchMaterial("Tintwork/SwatchTile");
    auto* bind = b.brush->Add<MaterialFilter::BindTileTexToLineConfig>();
    auto* ratio = b.brush->Add<MaterialFilter::SyncTextureRatioWithCanvas>();
    // The ratio has to be set for the tile texture, the one that holds the pattern; the main
    // texture is the swatch's shape.
    ratio->textureNameInShader = MaterialFilter::TextureName::Tile;
    auto* render = b.brush->Add<Render::RenderSwatchWithPointMaterial>();
    Chain(*b.brush, {status, lin, material, bind, ratio, render});
    b.Dot({0, 0});
    const engine::Image& img = b.canvas.painting->GetImage();
    // One texel per canvas pixel: a checkerboard of single pixels across the band.
    for (int y = 6; y < 10; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(img.At(x, y), ((x + y) % 2 == 0 ? engine::Color32{255, 0, 0, 255}
                                                      : engine::Color32{0, 0, 255, 255}))
                << x << "," << y;
    EXPECT_EQ(img.At(0, 2), kWhite);
}

using EraserTest = enginetest::EngineFixture;

TEST_F(EraserTest, PaintsTheStartImageBack) {
    StrokeBench b(24, 12);
    auto start = std::make_shared<engine::Texture>(24, 12);
    // Red grows with the column and blue with the row, up to 230 and 220, which still fit a byte.
    // Neighbouring pixels therefore differ, and a start image painted back with a shift or the
    // wrong scale would show.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            start->MutableImage().At(x, y) = {static_cast<uint8_t>(x * 10), 200,
                                              static_cast<uint8_t>(y * 20), 255};
    start->Apply();
    b.canvas.start = start;
    // The painting begins as a copy of the start image, so after the eraser the two can be
    // compared directly.
    engine::Graphics::Blit(start, b.canvas.painting);
    // Red scribble first.
    {
        PaintBrush red(b, "Tintwork/Swatch", 6, 1);
        b.Begin({-8, 0});
        b.Move({8, 0}, true);
    }
    // Makes sure the scribble really changed the painting. Without this the test would pass even
    // if neither brush painted at all.
    ASSERT_NE(b.canvas.painting->GetImage().At(12, 6), start->GetImage().At(12, 6));
    // Then the eraser along the same path, with a hard shape.
    auto eraser = std::make_shared<Brush>();
    // The eraser is wider than the scribble, 8 against 6, and travels further, from -9 to 9. It
    // covers rows 2 to 9 and the full width, so all of the red in rows 3 to 8 and columns 1 to 22
    // lies under it.
    eraser->baseSize = {8, 8};
    auto* status = eraser->Add<SetLastBasePointStatus>();
    auto* lin = eraser->Add<Interpolators::LinearInterpolator>();
    lin->spacing.value = 1;
    auto* material = eraser->Add<MaterialFilter::SetMaterial>();
    material->material = SwatchMaterial("Tintwork/SwatchTile");
    auto* back = eraser->Add<MaterialFilter::BindTileTexToStartImage>();
    // The line's colour is still the scribble's red at this point, so the eraser must not take its
    // tint from there.
    auto* colour = eraser->Add<PropertyBinders::BindColorToDefaultCanvasColor>();
    auto* render = eraser->Add<Render::RenderSwatchWithPointMaterial>();
    Chain(*eraser, {status, lin, material, back, colour, render});
    b.line.brush = eraser;
    b.Begin({-9, 0});
    b.Move({9, 0}, true);
    const engine::Image& img = b.canvas.painting->GetImage();
    for (int y = 3; y < 9; ++y)
        for (int x = 0; x < 24; ++x) {
            const engine::Color32 want = start->GetImage().At(x, y), got = img.At(x, y);
            // A difference of one step is allowed, since the colour passes through the shader and
            // is rounded again.
            EXPECT_NEAR(got.r, want.r, 1) << x << "," << y;
            EXPECT_NEAR(got.b, want.b, 1) << x << "," << y;
        }
}

}  // namespace

namespace {

// Swatch quads straight through the rasteriser: vertex positions in target pixels, canvas
// coordinates (channel 1) over the whole 40 x 20 target, the stroke's origin in channel 3.
std::shared_ptr<engine::Mesh> SwatchQuad(float x0, float y0, float x1, float y1, glm::vec2 origin) {
    auto m = std::make_shared<engine::Mesh>("swatch");
    m->vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    m->uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Pixel position divided by the target size: (20, 10) gives (0.5, 0.5). Corners beyond the
    // page give values below 0 or above 1, which the test of overhanging stamps relies on.
    for (const auto& v : m->vertices) m->uv[1].push_back({v.x / 40, v.y / 20});
    // All four corners hold the same origin, so interpolation gives that one value at every pixel.
    m->uv[3].assign(4, origin);
    // The alpha below 1 makes each pixel a blend with the background, so the paths must agree on
    // blending as well as on coverage.
    m->colors.assign(4, engine::Color{0.9f, 0.3f, 0.6f, 0.85f});
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

using SwatchShadersTest = enginetest::EngineFixture;

// Unrotated stamps of the plain and region swatch shaders are shaded a whole block at a time;
// row by row (spans) must give the same painting, also where the area changes inside a
// stamp's rows and where the stamp runs off the page, and pixel by pixel (reference) the same
// painted pixels (its texture walk starts afresh at each pixel, so a bilinear read may differ
// by a rounding step).
TEST_F(SwatchShadersTest, WholeStampsMatchTheRowAndPixelPaths) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
    };
    // Each rectangle aims at a different edge of the block path: partial pixels, exact boundaries,
    // an area change inside a row, a long row with a remainder, clipping on all four sides, and
    // the smallest sizes.
    const Case cases[] = {
        {"fractional edges", 2.3f, 1.7f, 14.6f, 9.2f},
        {"edges on pixel boundaries", 4, 3, 21, 15},
        {"over the line between the areas", 11.4f, 2.2f, 31.7f, 17.9f},
        {"wider than sixteen, ragged end", 0.6f, 0.4f, 38.9f, 19.3f},
        {"past the page's edges", -6.2f, -4.4f, 46.7f, 25.1f},
        {"one pixel", 24.2f, 5.1f, 25.1f, 6.0f},
        {"one row", 3.5f, 9.7f, 36.5f, 10.6f},
    };
    TwoAreaPage page;
    // Specks of a third area inside the left one: rows that are clipped only in part.
    for (int x = 3; x < 16; x += 4) page.regions->MutableImage().At(x, 6 + x % 5) = {0, 30, 0, 255};
    // The specks lie at (3, 9), (7, 8), (11, 7) and (15, 6), one to a row, so each of these rows
    // is interrupted at a different column.
    page.regions->Apply();
    // The same areas on a map of half the page's size: two pixels share each map texel.
    auto half = Solid(20, 10, {0, 10, 0, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) half->MutableImage().At(x, y) = {0, 20, 0, 255};
    // This one texel stands for page columns 10 and 11 in rows 8 and 9, so the speck is two pixels
    // wide and two high on the page.
    half->MutableImage().At(5, 4) = {0, 30, 0, 255};
    half->Apply();
    auto shape = std::make_shared<engine::Texture>(9, 7);
    // The fixed seed gives the same ragged alpha on every run, so a failure can be repeated.
    std::mt19937 rng(17);
    for (auto& p : shape->MutableImage().pixels) p = {255, 255, 255, static_cast<uint8_t>(rng())};
    shape->Apply();
    // Draws the mesh once on a fresh target with the chosen rasteriser path. The path is a global
    // setting, so it goes back to Fast before returning; otherwise later draws would use the wrong
    // one.
    auto draw = [&](const engine::Mesh& mesh, const engine::Material& mat,
                    engine::Rasterizer::Path path) {
        engine::Rasterizer::SetPath(path);
        engine::RenderTexture target(40, 20);
        target.Clear({0.2f, 0.5f, 0.3f, 0.6f});
        engine::RenderContext ctx;
        // The target lives on the stack, so the shared pointer gets a deleter that does nothing.
        // The context is declared after the target and is gone before it.
        ctx.target = std::shared_ptr<engine::RenderTexture>(&target, [](engine::RenderTexture*) {});
        // One unit is one target pixel, so the quad's vertices can be read as pixel positions.
        ctx.projection = glm::ortho(0.0f, 40.0f, 0.0f, 20.0f, -1.0f, 1.0f);
        engine::Graphics::DrawMeshNow(mesh, glm::mat4(1.0f), mat, ctx);
        engine::Rasterizer::SetPath(engine::Rasterizer::Path::Fast);
        return target.GetImage();
    };
    for (const Case& c : cases)
        for (const char* shader : {"Tintwork/Swatch", "Tintwork/SwatchRegion"}) {
            int changed =
                0;  // over both origins: a stamp left of the line paints nothing for the right area
            // Two filters, two origins and two maps make eight rounds for each case and shader.
            // The origins are pixels (5, 8) in the left area and (30, 10) in the right one,
            // neither of them on a speck.
            for (engine::FilterMode filter :
                 {engine::FilterMode::Point, engine::FilterMode::Bilinear})
                for (glm::vec2 origin :
                     {glm::vec2{5.5f / 40, 8.5f / 20}, glm::vec2{30.5f / 40, 10.5f / 20}})
                    for (const auto& map : {page.regions, half}) {
                        shape->filterMode = filter;
                        auto mat =
                            std::make_shared<engine::Material>(Render::FindSwatchShader(shader));
                        mat->SetMainTexture(shape);
                        mat->SetTexture("_RegionTex", map);
                        auto quad = SwatchQuad(c.x0, c.y0, c.x1, c.y1, origin);
                        const engine::Image fast =
                            draw(*quad, *mat, engine::Rasterizer::Path::Fast);
                        const engine::Image spans =
                            draw(*quad, *mat, engine::Rasterizer::Path::Spans);
                        const engine::Image reference =
                            draw(*quad, *mat, engine::Rasterizer::Path::Reference);
                        // Drawing an empty mesh gives the cleared target after its colour has been
                        // rounded to bytes, which is what an unpainted pixel must equal.
                        const engine::Image background =
                            draw(engine::Mesh("empty"), *mat, engine::Rasterizer::Path::Fast);
                        for (size_t i = 0; i < fast.pixels.size(); ++i) {
                            // Fast and spans must match to the last bit, while the reference below
                            // is compared only on which pixels changed. The assertion ends the
                            // test at the first difference instead of reporting every pixel.
                            ASSERT_EQ(fast.pixels[i], spans.pixels[i])
                                << c.name << ", " << shader << ", pixel " << i % 40 << ","
                                << i / 40;
                            const bool painted = fast.pixels[i] != background.pixels[i];
                            ASSERT_EQ(painted, reference.pixels[i] != background.pixels[i])
                                << c.name << ", " << shader << ", pixel " << i % 40 << ","
                                << i / 40;
                            changed += painted;
                        }
                    }
            // Guards against a case that agrees on all paths only because nothing was painted.
            EXPECT_GT(changed, 0) << c.name << ", " << shader;
        }
}

// The region clip of whole stamps against the map itself, on a map whose sides are no
// multiple of the clip's tiles: after each change of the same map's pixels, a stamp over the
// whole page paints exactly the map's pixels of the origin's area, whole block or row by row.
TEST_F(SwatchShadersTest, RegionClipFollowsTheMapThroughItsChanges) {
    constexpr int kW = 42, kH = 19;
    auto map = Solid(kW, kH, {0, 10, 0, 255});
    auto mat =
        std::make_shared<engine::Material>(Render::FindSwatchShader("Tintwork/SwatchRegion"));
    // A white shape without holes leaves the region clip as the only reason for a pixel to stay
    // unpainted.
    mat->SetMainTexture(Solid(3, 3, kWhite));
    mat->SetTexture("_RegionTex", map);
    auto quad = std::make_shared<engine::Mesh>("swatch");
    quad->vertices = {{0, 0, 0}, {kW, 0, 0}, {kW, kH, 0}, {0, kH, 0}};
    quad->uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->uv[1] = quad->uv[0];
    quad->uv[3].assign(4, glm::vec2{20.5f / kW, 9.5f / kH});  // the origin: pixel (20, 9)
    quad->colors.assign(4, engine::Color{0.9f, 0.3f, 0.6f, 1});
    quad->indices = {0, 1, 2, 0, 2, 3};
    struct Change {
        const char* name;
        int x, y, value;
    };
    // The changes build on each other, as the map is not reset between them. The two specks in
    // column 41 stay to the end, and the fifth entry undoes the fourth.
    const Change changes[] = {
        {"one area", 0, 0, 10},
        {"a speck in the last, partial tile", kW - 1, kH - 1, 30},
        {"a speck at the end of the first row", kW - 1, 0, 30},
        {"a speck beside the origin", 21, 9, 30},
        {"the speck beside the origin gone again", 21, 9, 10},
        {"the origin's own pixel in another area", 20, 9, 40},
    };
    for (const Change& c : changes) {
        map->MutableImage().At(c.x, c.y) = {0, static_cast<uint8_t>(c.value), 0, 255};
        // The material keeps the same texture object throughout, so whatever the clip derived from
        // the old pixels must be renewed after this call.
        map->Apply();
        const engine::Image& m = map->GetImage();
        // Read again after each change because the last one alters the origin's own pixel. The
        // area is then 40 and has a single pixel, so a stamp over the whole page may paint just
        // that one.
        const int area = m.At(20, 9).g;
        for (engine::Rasterizer::Path path :
             {engine::Rasterizer::Path::Fast, engine::Rasterizer::Path::Spans}) {
            engine::Rasterizer::SetPath(path);
            engine::RenderTexture target(kW, kH);
            // White is the mark for unpainted here. The quad's colour is opaque and not white, so
            // any painted pixel differs from it.
            target.Clear(engine::Color::White());
            engine::RenderContext ctx;
            ctx.target =
                std::shared_ptr<engine::RenderTexture>(&target, [](engine::RenderTexture*) {});
            ctx.projection =
                glm::ortho(0.0f, static_cast<float>(kW), 0.0f, static_cast<float>(kH), -1.0f, 1.0f);
            engine::Graphics::DrawMeshNow(*quad, glm::mat4(1.0f), *mat, ctx);
            engine::Rasterizer::SetPath(engine::Rasterizer::Path::Fast);
            const engine::Image img = target.GetImage();
            int wrong = 0;
            // Counts a mistake in either direction: a pixel of the area left white, or a pixel of
            // another area painted.
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    wrong += (img.At(x, y) != kWhite) != (m.At(x, y).g == area);
            EXPECT_EQ(wrong, 0) << c.name
                                << (path == engine::Rasterizer::Path::Fast ? ", whole block"
                                                                           : ", row by row");
        }
    }
}
