/*
 * Checks the font from file to atlas: loading, the glyph cache, metrics, kerning and the texture
 * page that holds rasterised glyphs. GetGlyph rasterises a glyph on its first use at a size,
 * places it in the atlas and serves it from the cache afterwards. The atlas doubles as shared
 * state for layouts, because a full page at its largest size is cleared and its generation
 * changes, which makes older layouts stale. Tests that need a real font skip when it is not
 * installed.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"
#include "engine/text/test_fonts.h"
#include "engine/text/text_layout.h"

using engine::Font;

TEST(FontLoad, BadFilesLogAndGiveAnInvalidFont) {
    enginetest::TempFolder tmp;
    const std::string notAFont = (tmp / "not_a_font.ttf").string();
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before a Font opens the file.
    std::ofstream(notAFont) << "this is not a font";
    enginetest::TrapFifo fifo(tmp / "pipe.ttf");
    ASSERT_TRUE(fifo.Made());
    // The file with wrong contents passes the regular-file check and fails later, so its expected
    // message has no reason in brackets.
    const std::pair<std::string, std::string> cases[] = {
        {"no/such/font.ttf", "Font: cannot load no/such/font.ttf (no such file)"},
        {notAFont, "Font: cannot load " + notAFont},
        {tmp.Path().string(), "Font: cannot load " + tmp.Path().string() + " (not a regular file)"},
        {(tmp / "pipe.ttf").string(),
         "Font: cannot load " + (tmp / "pipe.ttf").string() + " (not a regular file)"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        Font font(path);
        EXPECT_FALSE(font.IsValid());
        EXPECT_TRUE(log.Contains(error));
        // A font that failed to load can still be used: glyphs are null, metrics are zero and
        // layouts come out empty, so callers need no check of their own.
        EXPECT_EQ(font.GetGlyph(U'A', 20), nullptr);
        EXPECT_EQ(font.GetLineMetrics(20).lineHeight, 0);
        engine::TextLayout layout = engine::TextLayout::Build(font, "Hello", {});
        EXPECT_TRUE(layout.Lines().empty());
        EXPECT_TRUE(layout.Quads().empty());
    }
    // Read once the loop is over, so it covers the case that opened the pipe.
    EXPECT_FALSE(fifo.Released()) << "the font waited for a writer";
}

TEST(FontGlyphCache, RasterisesOncePerGlyphAndSize) {
    std::string path = test_fonts::Comfortaa();
    REQUIRE_FONT(path);
    Font font(path);
    ASSERT_TRUE(font.IsValid());

    // Copies, not pointers, so the first result can be compared with later ones whatever the cache
    // does with its entries.
    engine::Glyph small = *font.GetGlyph(U'H', 40);
    uint64_t afterFirst = font.RasterCount();
    // Exactly one also shows that loading the font rasterises nothing ahead of time.
    EXPECT_EQ(afterFirst, 1u);
    engine::Glyph again = *font.GetGlyph(U'H', 40);
    EXPECT_EQ(font.RasterCount(), afterFirst) << "a cached glyph must not reach FreeType";
    EXPECT_EQ(again.rect, small.rect);

    engine::Glyph large = *font.GetGlyph(U'H', 80);
    EXPECT_EQ(font.RasterCount(), afterFirst + 1);
    EXPECT_NE(large.rect, small.rect);
    // Bitmaps have whole-pixel sizes, so doubling the font size may miss the doubled height by a
    // pixel or two; the advance is not rounded that way and gets a much tighter limit.
    EXPECT_NEAR(large.rect.height, 2.0f * small.rect.height, 2.0f);
    EXPECT_NEAR(large.advance, 2.0f * small.advance, 0.01f);

    // The bitmap is in the atlas: the H's left stem is solid coverage, and the space
    // left between glyphs is empty.
    ASSERT_TRUE(small.inAtlas);
    const engine::GlyphAtlas& atlas = font.Atlas();
    // One pixel in from the left edge, since the outermost column may be only partly covered by
    // antialiasing.
    int stemX = small.rect.x + 1, midY = small.rect.y + small.rect.height / 2;
    EXPECT_GT(atlas.Coverage(stemX, midY), 200);
    // x + width is the first column outside the glyph.
    EXPECT_EQ(atlas.Coverage(small.rect.x + small.rect.width, midY), 0);

    // A space has no bitmap and so no place in the atlas, but it still moves the pen.
    const engine::Glyph* space = font.GetGlyph(U' ', 40);
    EXPECT_FALSE(space->inAtlas);
    EXPECT_GT(space->advance, 0);
}

TEST(FontMetrics, ScaleWithPixelSize) {
    std::string path = test_fonts::Comfortaa();
    REQUIRE_FONT(path);
    Font font(path);
    engine::LineMetrics m40 = font.GetLineMetrics(40), m60 = font.GetLineMetrics(60);
    EXPECT_GT(m40.ascender, 0);
    EXPECT_LT(m40.descender, 0);
    // The descender is negative, so subtracting it adds the depth below the baseline to the height
    // above it.
    EXPECT_GE(m40.lineHeight, m40.ascender - m40.descender);
    // 60 / 40 is 1.5, and near-exact equality holds only if metrics are not rounded to whole
    // pixels.
    EXPECT_FLOAT_EQ(m60.ascender, m40.ascender * 1.5f);
    EXPECT_FLOAT_EQ(m60.lineHeight, m40.lineHeight * 1.5f);
}

TEST(FontKerning, PairsOfAFontWithKerningMoveCloser) {
    std::string path = test_fonts::DejaVuSans();
    REQUIRE_FONT(path);
    Font font(path);
    ASSERT_TRUE(font.HasKerning());
    // Kerning is looked up by the font's glyph index, not by code point.
    uint32_t a = font.GetGlyph(U'A', 50)->index, v = font.GetGlyph(U'V', 50)->index;
    float kern = font.GetKerning(a, v, 50);
    EXPECT_LT(kern, -1.0f);
    EXPECT_FLOAT_EQ(font.GetKerning(a, v, 100), 2 * kern);

    engine::TextSettings settings;
    settings.fontSize = 50;
    float av = engine::TextLayout::Build(font, "AV", settings).Width();
    float separate = font.GetGlyph(U'A', 50)->advance + font.GetGlyph(U'V', 50)->advance;
    // The layout must apply the pair's kerning once: the negative value makes "AV" narrower than
    // its two advances.
    EXPECT_NEAR(av, separate + kern, 0.001f);
}

TEST(FontAtlas, GrowsThenStartsOverAndLayoutsStayConsistent) {
    std::string path = test_fonts::Comfortaa();
    REQUIRE_FONT(path);
    // A tiny atlas fills after a few glyphs at this size.
    Font font(path, 64, 128);
    engine::TextSettings settings;
    settings.fontSize = 48;
    engine::TextLayout first = engine::TextLayout::Build(font, "ab", settings);
    // Taken after the first layout is built, so a change the layout itself caused is not mistaken
    // for a later one.
    uint64_t generation = font.AtlasGeneration();
    EXPECT_TRUE(first.IsCurrent(font));

    engine::LogCapture log;
    engine::TextLayout many =
        engine::TextLayout::Build(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", settings);
    EXPECT_TRUE(log.Contains("Text: label needs more glyphs than the atlas holds"));
    EXPECT_GT(font.AtlasResets(), 0u);
    // The page went from 64 to its limit of 128; from there the only way to make room is to clear
    // it.
    EXPECT_EQ(font.Atlas().Size(), 128);
    EXPECT_NE(font.AtlasGeneration(), generation);
    EXPECT_FALSE(first.IsCurrent(font)) << "the old layout points at cleared pixels";

    // Labels that fit the atlas by themselves come out whole even when the atlas is cleared
    // while they are laid out (their first glyphs were cached before the clear).
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int clearedDuringLayout = 0;
    // Slides a window of four letters from "ABCD" to "WXYZ", 23 labels in all. Neighbours share
    // three letters, so a label usually starts with cached glyphs and then adds a new one, which
    // is how a clear can strike in the middle of a layout.
    for (size_t start = 0; start + 4 <= alphabet.size(); ++start) {
        std::string text = alphabet.substr(start, 4);
        SCOPED_TRACE(text);
        uint64_t resets = font.AtlasResets();
        engine::TextLayout label = engine::TextLayout::Build(font, text, settings);
        clearedDuringLayout += font.AtlasResets() != resets;
        EXPECT_TRUE(label.IsCurrent(font));
        ASSERT_EQ(label.Quads().size(), 4u);
        for (const engine::GlyphQuad& q : label.Quads()) {
            const engine::AtlasRect& r = q.atlasRect;
            ASSERT_LE(r.x + r.width, font.Atlas().Size());
            ASSERT_LE(r.y + r.height, font.Atlas().Size());
            // Counts pixels more than half covered. A cleared area would give 0; a drawn letter
            // must give more than one row's worth.
            int covered = 0;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x)
                    covered += font.Atlas().Coverage(x, y) > 128;
            EXPECT_GT(covered, r.width)
                << "glyph " << static_cast<char>(q.codePoint) << " lost its pixels";
        }
    }
    // Without this the loop could pass while the atlas was never cleared during a layout.
    EXPECT_GT(clearedDuringLayout, 0) << "the case to check did not happen";
}

// A glyph written into an atlas whose alpha plane is in use patches the plane where it
// landed; the plane matches the pixels after writes, growth and a clear.
TEST(FontAtlas, TheAlphaPlaneFollowsEveryWrite) {
    // Twelve glyphs of 10 by 12 need 1440 pixels, more than the 1024 of a 32 by 32 page, so the
    // atlas has to grow to 64.
    engine::GlyphAtlas atlas(32, 64);
    // Compares the plane with the alpha of the pixel at the same index. The test first asks for
    // the plane after the first glyph is written, so the later writes are the ones that must keep
    // an existing plane up to date.
    auto planeMatches = [&] {
        const engine::Texture& t = *atlas.GetTexture();
        const std::vector<uint8_t>& plane = t.AlphaPlane();
        for (size_t i = 0; i < plane.size(); ++i)
            if (plane[i] != t.GetImage().pixels[i].a) return false;
        return plane.size() == t.GetImage().pixels.size();
    };
    uint8_t bitmap[10 * 12];
    // Steps of 7 modulo 256 give 120 different values, so a shifted or swapped pixel cannot go
    // unnoticed.
    for (int i = 0; i < 10 * 12; ++i) bitmap[i] = static_cast<uint8_t>(i * 7 + 1);
    for (int glyph = 0; glyph < 12; ++glyph) {  // enough to grow the page once
        SCOPED_TRACE(glyph);
        engine::AtlasRect r;
        ASSERT_TRUE(atlas.Allocate(10, 12, r));
        // Read after Allocate, which may itself change the texture by growing it.
        const uint64_t version = atlas.GetTexture()->Version();
        atlas.Write(r, bitmap, 10);
        EXPECT_GT(atlas.GetTexture()->Version(), version) << "the write marks the texture changed";
        ASSERT_TRUE(planeMatches());
    }
    EXPECT_EQ(atlas.Size(), 64);
    atlas.Clear();
    EXPECT_TRUE(planeMatches());
}
