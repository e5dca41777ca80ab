/*
 * Checks that a text layout becomes a mesh that draws correctly. A `Font` and `TextSettings` go
 * into `TextLayout::Build`, the resulting quads go into `TextMesh::Build`, and the tests read back
 * either the mesh arrays or the pixels of a render target. Layout and mesh must come from the same
 * font while its atlas is unchanged, because the quads hold rectangles into that atlas. One test
 * breaks that condition on purpose and expects an empty mesh.
 */
#include "engine/text/text_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/text/test_fonts.h"
#include "support/engine_fixture.h"

using engine::Color;
using engine::Font;
using engine::TextLayout;
using engine::TextMesh;

using TextMeshBuildTest = enginetest::EngineFixture;

TEST_F(TextMeshBuildTest, QuadsBecomeTrianglesIntoTheAtlasWithGlyphColours) {
    std::string path = test_fonts::Comfortaa();
    REQUIRE_FONT(path);
    Font font(path);
    engine::TextSettings settings;
    settings.fontSize = 40;
    settings.width = 300;
    settings.height = 100;
    TextLayout layout = TextLayout::Build(font, "Hi <color=#FF0000>there", settings);
    // Two quads for "Hi" and five for "there"; neither the space nor the colour tag produces one.
    ASSERT_EQ(layout.Quads().size(), 7u);

    engine::Mesh mesh;
    const glm::vec2 origin{-150, -50};  // a centred pivot: the box's corner in local space
    TextMesh::Build(layout, font, mesh, origin, 1, Color(1, 1, 1, 0.5f));
    ASSERT_TRUE(mesh.IsValid());
    // Each glyph owns four vertices and six indices, so 7 quads give 28 vertices and 42 indices,
    // and glyph i starts at vertex 4 * i.
    ASSERT_EQ(mesh.vertices.size(), 4 * layout.Quads().size());
    ASSERT_EQ(mesh.indices.size(), 6 * layout.Quads().size());

    // Texture coordinates are fractions of the square atlas, so multiplying by its size turns them
    // back into pixels that compare with `atlasRect`.
    const float atlas = static_cast<float>(font.Atlas().Size());
    for (size_t i = 0; i < layout.Quads().size(); ++i) {
        const engine::GlyphQuad& q = layout.Quads()[i];
        SCOPED_TRACE(static_cast<char>(q.codePoint));
        // Offsets 0 and 2 within a quad are opposite corners, which together pin down its position
        // and size. Changing the vertex order in the builder would break these lookups.
        const glm::vec3& lowerLeft = mesh.vertices[4 * i];
        const glm::vec3& upperRight = mesh.vertices[4 * i + 2];
        EXPECT_FLOAT_EQ(lowerLeft.x, q.x0 + origin.x);
        EXPECT_FLOAT_EQ(lowerLeft.y, q.y0 + origin.y);
        EXPECT_FLOAT_EQ(upperRight.x, q.x1 + origin.x);
        EXPECT_FLOAT_EQ(upperRight.y, q.y1 + origin.y);
        // The quad's corners sample its atlas rectangle's corners, lower left with lower left.
        EXPECT_FLOAT_EQ(mesh.uv[0][4 * i].x * atlas, static_cast<float>(q.atlasRect.x));
        EXPECT_FLOAT_EQ(mesh.uv[0][4 * i].y * atlas, static_cast<float>(q.atlasRect.y));
        EXPECT_FLOAT_EQ(mesh.uv[0][4 * i + 2].x * atlas,
                        static_cast<float>(q.atlasRect.x + q.atlasRect.width));
        EXPECT_FLOAT_EQ(mesh.uv[0][4 * i + 2].y * atlas,
                        static_cast<float>(q.atlasRect.y + q.atlasRect.height));
        // The tint multiplies the glyph's own colour. The last letter is red, so (1, 0, 0, 1)
        // times (1, 1, 1, 0.5) gives the (1, 0, 0, 0.5) expected after the loop.
        EXPECT_EQ(mesh.colors[4 * i], q.color * Color(1, 1, 1, 0.5f));
    }
    EXPECT_EQ(mesh.colors.back(), Color(1, 0, 0, 0.5f));

    // Atlas pixels under a glyph: white with coverage in alpha.
    const engine::Image& image = font.AtlasTexture()->GetImage();
    const engine::AtlasRect& r = layout.Quads()[0].atlasRect;  // the H
    // One pixel in from the left edge at half height falls on the H's left stem, where coverage is
    // high.
    engine::Color32 stem = image.At(r.x + 1, r.y + r.height / 2);
    EXPECT_EQ(stem.r, 255);
    EXPECT_GT(stem.a, 200);
}

TEST_F(TextMeshBuildTest, ALayoutFromAnOlderAtlasGivesNoGlyphs) {
    std::string path = test_fonts::Comfortaa();
    REQUIRE_FONT(path);
    Font font(path, 32, 64);
    engine::TextSettings settings;
    settings.fontSize = 20;
    // This layout keeps atlas rectangles for "a" and "b" at size 20, which stop being valid once
    // the atlas is cleared.
    TextLayout old = TextLayout::Build(font, "ab", settings);
    settings.fontSize = 30;
    // Only the effect on the shared font matters here, so the returned layout is dropped.
    TextLayout::Build(font, "cdefghijklmnopqrstuvwxyz", settings);  // grows and clears the atlas
    ASSERT_FALSE(old.IsCurrent(font));
    engine::Mesh mesh;
    TextMesh::Build(old, font, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    // A stale layout yields an empty mesh rather than quads that sample other glyphs' pixels, and
    // an empty mesh still counts as valid.
    EXPECT_TRUE(mesh.IsValid());
}

TEST_F(TextMeshBuildTest, DrawnThroughTheTextShaderGlyphsShowTheirColours) {
    std::string path = test_fonts::Comfortaa();
    REQUIRE_FONT(path);
    Font font(path);
    engine::TextSettings settings;
    settings.fontSize = 60;
    settings.width = 1400;
    settings.height = 260;
    TextLayout layout = TextLayout::Build(
        font,
        "Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%><color=white>for\t<br>"
        "<size=150%>7 <size=100%>seconds?",
        settings);
    engine::Mesh mesh;
    TextMesh::Build(layout, font, mesh);

    auto target = std::make_shared<engine::RenderTexture>(1400, 260);
    engine::Graphics::ClearTarget(*target, Color::Black());
    engine::Material material(engine::Shader::Find("UI/Text"));
    material.SetMainTexture(font.AtlasTexture());
    engine::RenderContext context;
    context.target = target;
    // One layout unit maps to one target pixel, since the projection spans the same 1400 by 260 as
    // the layout box and the target. That lets the loop below use quad coordinates directly as
    // pixel coordinates.
    context.projection = glm::ortho(0.0f, 1400.0f, 0.0f, 260.0f, -1.0f, 1.0f);
    engine::Graphics::DrawMeshNow(mesh, glm::mat4(1.0f), material, context);

    // The brightest pixel inside each glyph's quad has the glyph's colour.
    const engine::Image& image = target->GetImage();
    // Glyph edges blend into the black background, so a fixed sample point could be dim. The
    // brightest pixel comes from fully covered ink and shows the unblended colour.
    for (const engine::GlyphQuad& q : layout.Quads()) {
        SCOPED_TRACE(static_cast<char>(q.codePoint));
        engine::Color32 best{};
        // A quad may reach past the target's edge, so both ranges are clamped to the image before
        // `At` is called.
        for (int y = std::max(0, static_cast<int>(q.y0)); y < std::min(260, static_cast<int>(q.y1));
             ++y)
            for (int x = std::max(0, static_cast<int>(q.x0));
                 x < std::min(1400, static_cast<int>(q.x1)); ++x) {
                engine::Color32 p = image.At(x, y);
                // Red plus green ranks pixels fairly for both colours used, as yellow and white
                // are each full in those channels. Blue is left out of the ranking because it is
                // what tells the two apart below.
                if (p.r + p.g > best.r + best.g) best = p;
            }
        EXPECT_GT(best.r, 230);
        EXPECT_GT(best.g, 230);
        if (q.color == Color(1, 1, 0, 1))
            EXPECT_LT(best.b, 30);
        else
            EXPECT_GT(best.b, 230);
    }
}
