// Pixel tests of the rasteriser and the built-in shaders on small hand-computed cases, and
// the fast path against the plain per-pixel reference path.
#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <random>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Mesh positions are target pixels.
glm::mat4 PixelProjection(int w, int h) {
    return glm::ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
}

std::shared_ptr<Mesh> Quad(float x0, float y0, float x1, float y1, bool otherDiagonal = false) {
    auto m = std::make_shared<Mesh>("quad");
    m->vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    m->uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = otherDiagonal ? std::vector<uint32_t>{0, 1, 3, 1, 2, 3}
                               : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    return m;
}

std::shared_ptr<Material> MakeMaterial(const char* shader, Color color = Color::White(),
                                       std::shared_ptr<Texture> tex = nullptr) {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetMainColor(color);
    if (tex) m->SetMainTexture(std::move(tex));
    return m;
}

void Draw(RenderTexture& target, const Mesh& mesh, const Material& mat,
          const glm::mat4& model = glm::mat4(1.0f)) {
    RenderContext ctx;
    ctx.target = std::shared_ptr<RenderTexture>(&target, [](RenderTexture*) {});
    ctx.projection = PixelProjection(target.Width(), target.Height());
    Graphics::DrawMeshNow(mesh, model, mat, ctx);
}

class PathGuard {
  public:
    explicit PathGuard(Rasterizer::Path p) { Rasterizer::SetPath(p); }
    ~PathGuard() { Rasterizer::SetPath(Rasterizer::Path::Fast); }
};

struct FillCase {
    float x0, y0, x1, y1;
    bool otherDiagonal;
    // Expected: pixel columns [cx0, cx1) and rows [cy0, cy1).
    int cx0, cx1, cy0, cy1;
};

using RasterizerFillTest = enginetest::EngineFixture;

// A half-transparent quad over a transparent target: every covered pixel must be blended
// exactly once (alpha 128), a pixel drawn by both triangles would read 191.
TEST_F(RasterizerFillTest, QuadCoversExactlyItsPixelsOnceWithTopLeftRule) {
    const FillCase cases[] = {
        {0, 0, 2, 2, false, 0, 2, 0, 2},
        {1, 1, 4, 3, true, 1, 4, 1, 3},
        // Edges through pixel centres: left and top edges take the pixels, right and bottom do not.
        {0.5f, 0.5f, 2.5f, 2.5f, false, 0, 2, 1, 3},
        {0.5f, 0.5f, 2.5f, 2.5f, true, 0, 2, 1, 3},
        {0.4f, 0.4f, 1.6f, 1.6f, false, 0, 2, 0, 2},
        {-3, -3, 9, 9, false, 0, 6, 0, 6},            // scissored to the target
        {1.5f, 1.5f, 1.5f, 4.5f, false, 0, 0, 0, 0},  // zero width
    };
    for (Rasterizer::Path path : {Rasterizer::Path::Fast, Rasterizer::Path::Reference}) {
        PathGuard guard(path);
        for (const FillCase& c : cases) {
            RenderTexture target(6, 6);
            target.Clear(Color::Clear());
            Draw(target, *Quad(c.x0, c.y0, c.x1, c.y1, c.otherDiagonal),
                 *MakeMaterial("UI/Image", {1, 1, 1, 0.5f}));
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) {
                    const bool inside = x >= c.cx0 && x < c.cx1 && y >= c.cy0 && y < c.cy1;
                    EXPECT_EQ(target.GetImage().At(x, y).a, inside ? 128 : 0)
                        << "quad " << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1
                        << " pixel " << x << "," << y
                        << (path == Rasterizer::Path::Fast ? " fast" : " reference");
                }
        }
    }
}

TEST_F(RasterizerFillTest, ClipSpaceYUpIsImageUpAndFirstRowIsBottom) {
    RenderTexture target(4, 4);
    target.Clear(Color::Clear());
    // The upper half of clip space.
    Mesh quad;
    quad.vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    RenderContext ctx;
    ctx.target = std::shared_ptr<RenderTexture>(&target, [](RenderTexture*) {});
    Graphics::DrawMeshNow(quad, glm::mat4(1.0f), *MakeMaterial("UI/Image"), ctx);
    const auto& px = target.GetImage().pixels;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(px[i].a, i >= 8 ? 255 : 0) << i;  // rows 2 and 3 come last
}

using RasterizerShadingTest = enginetest::EngineFixture;

TEST_F(RasterizerShadingTest, TextureCoordinatesMapTexelsOntoPixels) {
    // A 4 x 4 texture of distinct texels drawn point-sampled over a 4 x 4 target is the texture;
    // over an 8 x 8 target each texel covers a 2 x 2 block.
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.At(x, y) = Color32{uint8_t(x * 60), uint8_t(y * 60), uint8_t(x + 4 * y), 255};
    auto tex = std::make_shared<Texture>(img);
    tex->filterMode = FilterMode::Point;
    for (int size : {4, 8}) {
        RenderTexture target(size, size);
        Draw(target, *Quad(0, 0, float(size), float(size)),
             *MakeMaterial("Unlit/Texture", Color::White(), tex));
        const int k = size / 4;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                EXPECT_EQ(target.GetImage().At(x, y), img.At(x / k, y / k)) << x << "," << y;
    }
}

TEST_F(RasterizerShadingTest, VertexColourIsInterpolatedAtPixelCentres) {
    RenderTexture target(4, 1);
    auto quad = Quad(0, 0, 4, 1);
    quad->colors = {Color::Red(), Color::Blue(), Color::Blue(), Color::Red()};
    Draw(target, *quad, *MakeMaterial("UI/Image"));
    // Centres at x = 0.5 .. 3.5 of 4: red weights 0.875, 0.625, 0.375, 0.125.
    const uint8_t red[4] = {223, 159, 96, 32};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(target.GetImage().At(x, 0).r, red[x]) << x;
        EXPECT_EQ(target.GetImage().At(x, 0).b, 255 - red[x]) << x;
        EXPECT_EQ(target.GetImage().At(x, 0).a, 255) << x;
    }
}

struct BlendCase {
    const char* shader;
    Color32 texel;  // drawn through a 1 x 1 texture (white for UI/Image with a colour)
    Color tint;
    Color32 before, after;
};

TEST_F(RasterizerShadingTest, BlendsStraightAlphaOntoTransparentAndOpaqueTargets) {
    const BlendCase cases[] = {
        // rgb = src * a + dst * (1 - a); alpha = a + dst.a * (1 - a); a = 0.5 is 128 of 255.
        {"UI/Image", {255, 255, 255, 255}, {1, 0, 0, 0.5f}, {0, 0, 0, 0}, {128, 0, 0, 128}},
        {"UI/Image", {255, 255, 255, 255}, {1, 0, 0, 0.5f}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {"Sprite", {0, 255, 0, 64}, Color::White(), {255, 255, 255, 255}, {191, 255, 191, 255}},
        {"Sprite", {0, 255, 0, 64}, Color::White(), {0, 0, 0, 0}, {0, 64, 0, 64}},
        {"Unlit/Transparent", {200, 100, 0, 0}, Color::White(), {10, 20, 30, 40}, {10, 20, 30, 40}},
        // Opaque replaces the pixel and leaves it opaque.
        {"Unlit/Texture", {200, 100, 0, 0}, Color::White(), {10, 20, 30, 40}, {200, 100, 0, 255}},
    };
    for (const BlendCase& c : cases) {
        RenderTexture target(2, 2);
        target.MutableImage().Fill(c.before);
        auto tex = std::make_shared<Texture>(Image(1, 1, c.texel));
        Draw(target, *Quad(0, 0, 2, 2), *MakeMaterial(c.shader, c.tint, tex));
        EXPECT_EQ(target.GetImage().At(1, 1), c.after) << c.shader << " over " << int(c.before.a);
    }
}

TEST_F(RasterizerShadingTest, TextUsesOnlyTheAtlasCoverage) {
    RenderTexture target(1, 1);
    target.Clear(Color::Clear());
    auto atlas = std::make_shared<Texture>(Image(1, 1, Color32{0, 0, 0, 255}));
    auto quad = Quad(0, 0, 1, 1);
    quad->colors.assign(4, Color{0, 1, 0, 1});
    Draw(target, *quad, *MakeMaterial("UI/Text", Color::White(), atlas));
    EXPECT_EQ(target.GetImage().At(0, 0), (Color32{0, 255, 0, 255}));
}

TEST(RasterizerMesh, InvalidMeshIsRefusedWithoutDrawing) {
    RenderTexture target(2, 2);
    target.Clear(Color::Clear());
    auto quad = Quad(0, 0, 2, 2);
    quad->indices.back() = 7;
    LogCapture log;
    Draw(target, *quad, *MakeMaterial("UI/Image"));
    EXPECT_TRUE(log.Contains("Mesh: invalid vertex data (quad)"));
    for (const Color32& p : target.GetImage().pixels) EXPECT_EQ(p.a, 0);
}

using RasterizerPathsTest = enginetest::EngineFixture;

// Random triangles with interpolated colour: coverage must agree exactly between the paths
// and colours within one step of rounding.
TEST_F(RasterizerPathsTest, FastPathMatchesReferenceOnRandomTriangles) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-4.0f, 36.0f), unit(0.0f, 1.0f);
    auto mesh = std::make_shared<Mesh>("random");
    for (int i = 0; i < 60; ++i) {
        mesh->vertices.push_back({pos(rng), pos(rng), 0});
        mesh->colors.push_back({unit(rng), unit(rng), unit(rng), 0.3f + 0.7f * unit(rng)});
        mesh->indices.push_back(static_cast<uint32_t>(i));
    }
    Image results[2];
    for (int p = 0; p < 2; ++p) {
        PathGuard guard(p == 0 ? Rasterizer::Path::Fast : Rasterizer::Path::Reference);
        RenderTexture target(32, 32);
        target.Clear({0.2f, 0.4f, 0.6f, 1.0f});
        Draw(target, *mesh, *MakeMaterial("UI/Image"));
        results[p] = target.GetImage();
    }
    for (size_t i = 0; i < results[0].pixels.size(); ++i) {
        const Color32 a = results[0].pixels[i], b = results[1].pixels[i];
        EXPECT_LE(std::abs(a.r - b.r), 1) << i;
        EXPECT_LE(std::abs(a.g - b.g), 1) << i;
        EXPECT_LE(std::abs(a.b - b.b), 1) << i;
        EXPECT_LE(std::abs(a.a - b.a), 1) << i;
    }
}

std::shared_ptr<Texture> SoftDab(int size) {
    Image img(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d >= 1 ? 0 : (1 - d * d) * (1 - d * d);
            img.At(x, y) = Color32{255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
        }
    auto t = std::make_shared<Texture>(img, "dab");
    t->filterMode = FilterMode::Point;
    return t;
}

// The tuned stamp shader against its plain float version: the same dabs, unrotated, rotated
// and scaled, over a transparent and an opaque background.
TEST_F(RasterizerPathsTest, MaskStampFastPathMatchesReference) {
    auto dab = SoftDab(20);
    auto mat = MakeMaterial("MaskStamp", {0.9f, 0.3f, 0.1f, 0.8f}, dab);
    mat->SetFloat("_Opacity", 0.7f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-5.0f, 69.0f), angle(0.0f, 6.2831853f),
        scale(0.5f, 2.5f);
    struct Stamp {
        glm::mat4 model;
    };
    std::vector<Stamp> stamps;
    for (int i = 0; i < 40; ++i) {
        const bool rotated = i >= 20;
        glm::mat4 m =
            glm::translate(glm::mat4(1.0f), {std::floor(pos(rng)), std::floor(pos(rng)), 0});
        if (rotated)
            m = glm::rotate(m, angle(rng), {0, 0, 1}), m = glm::scale(m, glm::vec3(scale(rng)));
        stamps.push_back({m});
    }
    auto quad = Quad(-10, -10, 10, 10);
    for (Color background : {Color::Clear(), Color{0.1f, 0.5f, 0.9f, 1.0f}}) {
        Image results[2];
        for (int p = 0; p < 2; ++p) {
            PathGuard guard(p == 0 ? Rasterizer::Path::Fast : Rasterizer::Path::Reference);
            RenderTexture target(64, 64);
            target.Clear(background);
            for (const Stamp& s : stamps) Draw(target, *quad, *mat, s.model);
            results[p] = target.GetImage();
        }
        int touched = 0, off = 0, maxDiff = 0;
        for (size_t i = 0; i < results[0].pixels.size(); ++i) {
            const Color32 a = results[0].pixels[i], b = results[1].pixels[i];
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                    std::abs(a.a - b.a)});
            maxDiff = std::max(maxDiff, d);
            if (d > 3) ++off;  // a texel boundary met at a slightly different place
            if (!(a == background.ToColor32())) ++touched;
        }
        EXPECT_GT(touched, 1000);
        EXPECT_LE(off, 8) << "max difference " << maxDiff;
    }
}

// Large rotated stamps whose mask coordinates run past the mask on every side, over a mask
// with no empty edge: the long slanted spans the tuned path samples without clamping (eight
// at a time where it can) and their clamped ends must read what the plain version reads.
TEST_F(RasterizerPathsTest, MaskStampSlantedSpansPastTheMaskEdgesMatchReference) {
    Image img(23, 17);
    std::mt19937 rng(5);
    for (Color32& p : img.pixels)
        p = Color32{255, 255, 255, static_cast<uint8_t>(40 + rng() % 216)};
    auto mask = std::make_shared<Texture>(img, "mask");
    mask->filterMode = FilterMode::Point;
    auto mat = MakeMaterial("MaskStamp", {0.3f, 0.8f, 0.5f, 1.0f}, mask);
    auto quad = Quad(-30, -30, 30, 30);
    quad->uv[0] = {{-0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 1.5f}, {-0.5f, 1.5f}};
    std::uniform_real_distribution<float> pos(20.0f, 76.0f), angle(0.0f, 6.2831853f);
    std::vector<glm::mat4> models;
    for (int i = 0; i < 12; ++i)
        models.push_back(glm::rotate(
            glm::translate(glm::mat4(1.0f), {std::floor(pos(rng)), std::floor(pos(rng)), 0}),
            angle(rng), {0, 0, 1}));
    Image results[2];
    for (int p = 0; p < 2; ++p) {
        PathGuard guard(p == 0 ? Rasterizer::Path::Fast : Rasterizer::Path::Reference);
        RenderTexture target(96, 96);
        target.Clear(Color::Clear());
        for (const glm::mat4& m : models) Draw(target, *quad, *mat, m);
        results[p] = target.GetImage();
    }
    int touched = 0, off = 0;
    for (size_t i = 0; i < results[0].pixels.size(); ++i) {
        const Color32 a = results[0].pixels[i], b = results[1].pixels[i];
        touched += a.a != 0;
        off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                         std::abs(a.a - b.a)}) > 3;
    }
    EXPECT_GT(touched, 5000);
    EXPECT_LE(off, touched / 200) << "only texel-edge ties may differ";
}

// Unrotated stamps at whole-pixel positions hit texel centres: both paths see the same
// mask bytes, so only the blend rounding may differ.
TEST_F(RasterizerPathsTest, MaskStampUnrotatedHitsTheSameTexels) {
    auto dab = SoftDab(16);
    auto mat = MakeMaterial("MaskStamp", {0.2f, 0.7f, 1.0f, 1.0f}, dab);
    auto quad = Quad(0, 0, 16, 16);
    Image results[2];
    for (int p = 0; p < 2; ++p) {
        PathGuard guard(p == 0 ? Rasterizer::Path::Fast : Rasterizer::Path::Reference);
        RenderTexture target(24, 24);
        target.Clear({1, 1, 1, 0.5f});
        Draw(target, *quad, *mat, glm::translate(glm::mat4(1.0f), {3, 5, 0}));
        Draw(target, *quad, *mat, glm::translate(glm::mat4(1.0f), {7, 2, 0}));
        results[p] = target.GetImage();
    }
    for (size_t i = 0; i < results[0].pixels.size(); ++i) {
        const Color32 a = results[0].pixels[i], b = results[1].pixels[i];
        ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                            std::abs(a.a - b.a)}),
                  2)
            << i;
    }
    EXPECT_EQ(results[0].At(0, 0), (Color32{255, 255, 255, 128}));  // outside both dabs
    EXPECT_GT(results[0].At(3 + 8, 5 + 8).a, 250);
}

}  // namespace

namespace {

// Textured draws through every built-in textured shader, both filters and wraps, placed 1:1,
// off the pixel grid, magnified, minified, flipped and rotated: the span path must agree with
// the per-pixel path. The paths step texture coordinates differently (added up along the span
// against evaluated at each pixel), which may move a tap across a texel edge now and then.
TEST_F(RasterizerPathsTest, TexturedShadersMatchReferenceAcrossPlacements) {
    Image img(13, 7);
    std::mt19937 rng(9);
    for (Color32& p : img.pixels) {
        const uint32_t v = rng();
        const uint32_t kind = (v >> 24) % 3;  // transparent, opaque and partial texels
        p = Color32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16),
                    uint8_t(kind == 0   ? 0
                            : kind == 1 ? 255
                                        : v >> 3)};
    }
    struct Placement {
        const char* name;
        glm::mat4 model;
    };
    const glm::mat4 id(1.0f);
    const Placement placements[] = {
        {"1:1", glm::translate(id, {3, 2, 0})},
        {"1:1 off grid", glm::translate(id, {3.3f, 2.6f, 0})},
        {"magnified", glm::scale(glm::translate(id, {-2.2f, 1.4f, 0}), {3.1f, 2.3f, 1})},
        {"minified", glm::scale(glm::translate(id, {1.1f, 0.7f, 0}), {0.45f, 0.6f, 1})},
        {"flipped", glm::scale(glm::translate(id, {30.4f, 3.2f, 0}), {-1.7f, 1.5f, 1})},
        {"rotated",
         glm::scale(glm::rotate(glm::translate(id, {18, 4, 0}), 0.6f, {0, 0, 1}), {2.2f, 2.2f, 1})},
    };
    for (const char* shader :
         {"Sprite", "UI/Image", "Unlit/Transparent", "Unlit/Texture", "UI/Text"})
        for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
            for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
                for (const Placement& p : placements)
                    for (bool plain : {false, true}) {
                        auto tex = std::make_shared<Texture>(img);
                        tex->filterMode = filter;
                        tex->wrapMode = wrap;
                        auto quad = Quad(0, 0, 13, 7);
                        // Tinted and reaching past the edges, or the picture as it is (rows read in
                        // place).
                        if (!plain) {
                            quad->uv[0] = {
                                {-0.2f, -0.1f}, {1.3f, -0.1f}, {1.3f, 1.2f}, {-0.2f, 1.2f}};
                            quad->colors.assign(4, Color{0.9f, 0.7f, 1.0f, 0.8f});
                        }
                        auto mat = MakeMaterial(
                            shader, plain ? Color{1, 1, 1, 1} : Color{1, 0.9f, 0.8f, 0.95f}, tex);
                        Image results[2];
                        for (int path = 0; path < 2; ++path) {
                            PathGuard guard(path == 0 ? Rasterizer::Path::Fast
                                                      : Rasterizer::Path::Reference);
                            RenderTexture target(40, 24);
                            target.Clear({0.2f, 0.5f, 0.3f, 0.6f});
                            Draw(target, *quad, *mat, p.model);
                            results[path] = target.GetImage();
                        }
                        int off = 0, touched = 0;
                        for (size_t i = 0; i < results[0].pixels.size(); ++i) {
                            const Color32 a = results[0].pixels[i], b = results[1].pixels[i];
                            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                                    std::abs(a.b - b.b), std::abs(a.a - b.a)});
                            if (d > 1) ++off;
                            if (!(a == Color32{51, 128, 77, 153})) ++touched;
                        }
                        EXPECT_GT(touched, 10) << shader << " " << p.name;
                        EXPECT_LE(off, 2) << shader << " " << p.name
                                          << (filter == FilterMode::Point ? " point" : " bilinear")
                                          << (wrap == WrapMode::Clamp ? " clamp" : " repeat")
                                          << (plain ? " plain" : "");
                    }
}

}  // namespace

namespace {

// Screen-aligned quads take a shortcut past the row solving (and glyphs past per-row set-up):
// they must give exactly what the span path gives, and cover what the per-pixel path covers,
// wherever their edges fall and however they are clipped.
TEST_F(RasterizerPathsTest, ScreenAlignedRectanglesMatchTheGeneralPaths) {
    struct RectCase {
        const char* name;
        float x0, y0, x1, y1;
        std::vector<glm::vec2> uv;  // empty: 0..1 from the lower left
        std::optional<RectInt> viewport;
        bool otherDiagonal = false;
    };
    const std::vector<glm::vec2> flipped = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    const std::vector<glm::vec2> quarterTurn = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const RectCase cases[] = {
        {"fractional edges", 2.3f, 1.7f, 14.6f, 9.2f, {}, {}},
        {"edges on pixel centres", 2.5f, 1.5f, 12.5f, 8.5f, {}, {}},
        {"edges on pixel boundaries", 2, 1, 15, 8, {}, {}},
        {"texel for pixel off the grid", 3.3f, 2.6f, 16.3f, 9.6f, {}, {}},
        {"other diagonal", 2.3f, 1.7f, 14.6f, 9.2f, {}, {}, true},
        {"flipped uvs", 1.2f, 0.6f, 17.9f, 12.3f, flipped, {}},
        {"uv axes swapped", 1.2f, 0.6f, 17.9f, 12.3f, quarterTurn, {}},
        {"past the target's edges", -5.2f, -3.4f, 30.7f, 20.1f, {}, {}},
        {"scissored by the viewport", 0.4f, 0.3f, 22.6f, 15.2f, {}, RectInt{3, 2, 14, 10}},
        {"one pixel", 4.2f, 5.1f, 5.1f, 6.0f, {}, {}},
        {"sub-pixel over a centre", 4.4f, 5.4f, 4.6f, 5.6f, {}, {}},
        {"sub-pixel between centres", 4.6f, 5.6f, 5.4f, 6.4f, {}, {}},
    };
    Image img(13, 7);
    std::mt19937 rng(5);
    for (Color32& p : img.pixels) {
        const uint32_t v = rng();
        p = Color32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16),
                    uint8_t((v >> 24) % 3 == 0 ? 0 : v >> 3)};
    }
    auto draw = [](const Mesh& mesh, const Material& mat, const std::optional<RectInt>& viewport,
                   Rasterizer::Path path) {
        PathGuard guard(path);
        RenderTexture target(24, 16);
        target.Clear({0.2f, 0.5f, 0.3f, 0.6f});
        RenderContext ctx;
        ctx.target = std::shared_ptr<RenderTexture>(&target, [](RenderTexture*) {});
        ctx.projection = PixelProjection(target.Width(), target.Height());
        ctx.viewport = viewport;
        Graphics::DrawMeshNow(mesh, glm::mat4(1.0f), mat, ctx);
        return target.GetImage();
    };
    for (const RectCase& c : cases) {
        auto quad = Quad(c.x0, c.y0, c.x1, c.y1, c.otherDiagonal);
        if (!c.uv.empty()) quad->uv[0] = c.uv;
        quad->colors.assign(4, Color{0.9f, 0.7f, 1.0f, 0.8f});

        // Coverage: a plain half-transparent quad changes every pixel it covers.
        auto plain = MakeMaterial("UI/Image", {1, 1, 1, 0.5f});
        const Image fast = draw(*quad, *plain, c.viewport, Rasterizer::Path::Fast);
        const Image reference = draw(*quad, *plain, c.viewport, Rasterizer::Path::Reference);
        const Image background = draw(Mesh("empty"), *plain, c.viewport, Rasterizer::Path::Fast);
        for (size_t i = 0; i < fast.pixels.size(); ++i)
            ASSERT_EQ(fast.pixels[i] == background.pixels[i],
                      reference.pixels[i] == background.pixels[i])
                << c.name << ", pixel " << i % 24 << "," << i / 24;

        for (const char* shader : {"UI/Text", "UI/Image", "Sprite"})
            for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
                auto tex = std::make_shared<Texture>(img);
                tex->filterMode = filter;
                auto mat = MakeMaterial(shader, {1, 0.9f, 0.8f, 0.95f}, tex);
                const Image rect = draw(*quad, *mat, c.viewport, Rasterizer::Path::Fast);
                const Image spans = draw(*quad, *mat, c.viewport, Rasterizer::Path::Spans);
                for (size_t i = 0; i < rect.pixels.size(); ++i)
                    ASSERT_EQ(rect.pixels[i], spans.pixels[i])
                        << c.name << ", " << shader
                        << (filter == FilterMode::Point ? " point" : " bilinear") << ", pixel "
                        << i % 24 << "," << i / 24;
            }
    }
}

}  // namespace

namespace {

// A frame repainted only where it changed must equal one drawn whole: a draw limited by a
// scissor gives every pixel inside exactly what the whole draw gives it, on every path and for
// every built-in shader, wherever the scissor's edges cut the spans (a span is 256 pixels; the
// target is wider than two of them).
TEST_F(RasterizerPathsTest, ScissoredDrawsGiveExactlyTheWholeDrawsPixels) {
    constexpr int kW = 600, kH = 40;
    Image img(13, 7);
    std::mt19937 rng(11);
    for (Color32& p : img.pixels) {
        const uint32_t v = rng();
        p = Color32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16),
                    uint8_t((v >> 24) % 3 == 0 ? 255 : v >> 3)};
    }
    const glm::mat4 id(1.0f);
    struct Placement {
        const char* name;
        glm::mat4 model;
    };
    const Placement placements[] = {
        {"wide, magnified", glm::scale(glm::translate(id, {-7.3f, 2.6f, 0}), {47.1f, 4.3f, 1})},
        {"texel for pixel", glm::translate(id, {131.4f, 9.5f, 0})},
        {"rotated", glm::scale(glm::rotate(glm::translate(id, {300, -20, 0}), 0.3f, {0, 0, 1}),
                               {30.2f, 6.1f, 1})},
        {"flipped, past the edges", glm::scale(glm::translate(id, {640, -5, 0}), {-52.5f, 8, 1})},
    };
    // Scissors whose edges fall inside spans, on span starts and beside the target's edges.
    const RectInt scissors[] = {{0, 0, kW, kH},   {3, 2, 250, 30},   {255, 0, 3, kH},
                                {257, 5, 300, 9}, {511, 11, 89, 29}, {590, 0, 40, 40},
                                {100, 19, 1, 1},  {-20, -4, 60, 12}};
    auto quad = Quad(0, 0, 13, 7);
    quad->colors = {Color{0.9f, 0.7f, 1.0f, 0.8f}, Color{0.5f, 1.0f, 0.7f, 1.0f},
                    Color{1.0f, 0.6f, 0.9f, 0.9f}, Color{0.8f, 0.8f, 0.6f, 1.0f}};
    auto dab = std::make_shared<Texture>(img);
    for (Rasterizer::Path path :
         {Rasterizer::Path::Fast, Rasterizer::Path::Spans, Rasterizer::Path::Reference})
        for (const char* shader :
             {"Sprite", "UI/Image", "Unlit/Transparent", "Unlit/Texture", "UI/Text", "MaskStamp"})
            for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
                PathGuard guard(path);
                auto tex = std::make_shared<Texture>(img);
                tex->filterMode = filter;
                auto mat = MakeMaterial(shader, {1, 0.9f, 0.8f, 0.95f}, tex);
                auto draw = [&](const Placement& p, const RectInt* scissor) {
                    RenderTexture target(kW, kH);
                    target.Clear({0.2f, 0.5f, 0.3f, 0.6f});
                    RenderContext ctx;
                    ctx.target = std::shared_ptr<RenderTexture>(&target, [](RenderTexture*) {});
                    ctx.projection = PixelProjection(kW, kH);
                    if (scissor) ctx.scissor = *scissor;
                    Graphics::DrawMeshNow(*quad, p.model, *mat, ctx);
                    return target.GetImage();
                };
                const Image none = draw({"nothing", glm::scale(id, glm::vec3(0))}, nullptr);
                for (const Placement& p : placements) {
                    const Image whole = draw(p, nullptr);
                    // Wide screen-aligned rectangles go to the shader in strips: exactly the
                    // spans' pixels.
                    if (path == Rasterizer::Path::Fast) {
                        PathGuard spans(Rasterizer::Path::Spans);
                        ASSERT_EQ(draw(p, nullptr).pixels, whole.pixels) << shader << " " << p.name;
                    }
                    for (const RectInt& s : scissors) {
                        const Image cut = draw(p, &s);
                        for (int y = 0; y < kH; ++y)
                            for (int x = 0; x < kW; ++x) {
                                const bool inside =
                                    x >= s.x && x < s.xMax() && y >= s.y && y < s.yMax();
                                ASSERT_EQ(cut.At(x, y), inside ? whole.At(x, y) : none.At(x, y))
                                    << shader << " " << p.name << " scissor " << s.x << "," << s.y
                                    << " " << s.width << "x" << s.height << " pixel " << x << ","
                                    << y;
                            }
                    }
                }
            }
}

}  // namespace
