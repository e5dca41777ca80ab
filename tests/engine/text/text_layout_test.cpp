/*
 * Checks how text becomes positioned glyph quads: Build parses the markup, breaks the text into
 * lines within the box and places the lines by alignment, and Measure gives the size without a
 * layout. Expected positions are worked out from the font's own advances and metrics rather than
 * fixed numbers, so they follow the installed font file. The y axis points up, with 0 at the
 * bottom of the box, so later lines have smaller baselines.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/test_fonts.h"

using engine::Color;
using engine::Font;
using engine::GlyphQuad;
using engine::TextAlign;
using engine::TextLayout;
using engine::TextSettings;
using engine::TextVerticalAlign;

namespace {

const char* kGoalQuestion =
    "Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%><color=white>for\t<br>"
    "<size=150%>7 <size=100%>seconds?";

class TextLayoutTest : public ::testing::Test {
  protected:
    // Skipping or failing here returns from SetUp, and the test framework then leaves out the test
    // body, so bodies can use the font without a null check.
    void SetUp() override {
        std::string path = test_fonts::Comfortaa();
        REQUIRE_FONT(path);
        font = std::make_unique<Font>(path);
        ASSERT_TRUE(font->IsValid());
    }

    // The visible characters of a line, in order.
    static std::string LineText(const TextLayout& layout, int line) {
        // Spaces produce no quads, so the words of a line run together in the result. The cast to
        // char suits ASCII text only.
        std::string s;
        for (const GlyphQuad& q : layout.Quads())
            if (q.line == line) s += static_cast<char>(q.codePoint);
        return s;
    }

    // Advance width of plain text at a size, from the font itself.
    float Advance(std::u32string_view text, int pixels) {
        // Adds plain advances without kerning, which matches a layout only for a font that has
        // none, like this one.
        float w = 0;
        for (char32_t c : text) w += font->GetGlyph(c, pixels)->advance;
        return w;
    }

    std::unique_ptr<Font> font;
};

}  // namespace

TEST_F(TextLayoutTest, GoalQuestionHasTwoLinesWithYellowLargerDustBats) {
    TextSettings settings;
    settings.fontSize = 60;
    settings.color = Color::Black();  // white in the result comes from the tag, not the label
    // Wide enough for the whole first line, so the break tag is what makes the second.
    settings.width = 1600;
    settings.height = 300;
    TextLayout layout = TextLayout::Build(*font, kGoalQuestion, settings);

    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(LineText(layout, 0), "CanyouavoidtheDustBatsfor");
    EXPECT_EQ(LineText(layout, 1), "7seconds?");

    // Quads in reading order: the label's colour until the first colour tag, then yellow
    // "Dust Bats" one and a half times the size, then white at the label's size except the 7.
    const Color yellow(1, 1, 0, 1);
    // 14 letters before the yellow words, 8 in them, then 3 and 9: indexes 14 to 21 are yellow,
    // and the 7 is at index 25.
    const std::string visible =
        "Canyouavoidthe"
        "DustBats"
        "for"
        "7seconds?";
    ASSERT_EQ(layout.Quads().size(), visible.size());
    for (size_t i = 0; i < visible.size(); ++i) {
        const GlyphQuad& q = layout.Quads()[i];
        // Shows the text up to the glyph being checked, so a failure tells where in the label it
        // happened.
        SCOPED_TRACE(visible.substr(0, i + 1));
        EXPECT_EQ(q.color, i < 14 ? Color::Black() : i < 22 ? yellow : Color::White());
        // 150% of 60 is 90, which holds for the yellow words and for the 7.
        EXPECT_EQ(q.pixelSize, (i >= 14 && i < 22) || visible[i] == '7' ? 90 : 60);
    }

    // "Dust Bats" is one and a half times the size of the same words untagged.
    float tall = 0, normal = 0;
    // The label has one D, at 90 pixels, and one C, at 60, so each height comes from a single
    // quad.
    for (const GlyphQuad& q : layout.Quads()) {
        if (q.codePoint == U'D') tall = q.y1 - q.y0;
        if (q.codePoint == U'C') normal = q.y1 - q.y0;
    }
    EXPECT_NEAR(tall / normal, 1.5f, 0.1f);  // D and C have the same height in this font
    float tallWidth = Advance(U"Dust Bats", 90), normalWidth = Advance(U"Dust Bats", 60);
    EXPECT_NEAR(tallWidth / normalWidth, 1.5f, 0.01f);

    // The larger glyphs make their lines taller and the lines stack downward from the top.
    const auto& lines = layout.Lines();
    // The largest size on a line sets its height and ascender, here 90, even though most of the
    // line is at 60.
    EXPECT_FLOAT_EQ(lines[0].height, font->GetLineMetrics(90).lineHeight);
    EXPECT_FLOAT_EQ(lines[0].baseline, 300 - font->GetLineMetrics(90).ascender);
    // Baseline plus ascender is the top of the first line; less its height, that is the top of the
    // second, and the second's own ascender leads down to its baseline.
    EXPECT_FLOAT_EQ(lines[1].baseline,
                    lines[0].baseline - lines[0].height + lines[0].ascender - lines[1].ascender);
    EXPECT_LT(lines[1].baseline, lines[0].baseline);
}

TEST_F(TextLayoutTest, LayingOutAgainCallsNoFreeType) {
    TextSettings settings;
    settings.fontSize = 60;
    TextLayout first = TextLayout::Build(*font, kGoalQuestion, settings);
    // Taken after the first layout, which has rasterised the glyphs it needs; the second must find
    // them all in the cache.
    uint64_t rasterised = font->RasterCount();
    TextLayout second = TextLayout::Build(*font, kGoalQuestion, settings);
    EXPECT_EQ(font->RasterCount(), rasterised);
    ASSERT_EQ(second.Quads().size(), first.Quads().size());
    EXPECT_EQ(second.Quads().back().atlasRect, first.Quads().back().atlasRect);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidthAndCutsLongWords) {
    TextSettings settings;
    settings.fontSize = 40;
    // Words of the same letters have the same width (this font has no kerning).
    float word = Advance(U"abc", 40), space = Advance(U" ", 40);
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // The extra 1 keeps rounding from pushing an exact fit over the edge. Two words and a space
    // fit in the first case, while the third word would need another space and word. Spaces at a
    // break neither start a line nor use up width. A width of 1 still puts one glyph on each line,
    // without which the layout could not advance. A tag inside a word is no place to break: b, c
    // and a move down together. A width of 0 means there is no box.
    const Case cases[] = {
        {"two words fit", "abc bca cab", 2 * word + space + 1, true, {"abcbca", "cab"}},
        {"one word a line", "abc bca cab", word + 1, true, {"abc", "bca", "cab"}},
        {"spaces hang past the edge", "abc     bca", word + 1, true, {"abc", "bca"}},
        {"a long word is cut", "abcabcabc", word + 1, true, {"abc", "abc", "abc"}},
        {"narrower than a glyph still moves on", "abc", 1, true, {"a", "b", "c"}},
        {"a word spans runs", "abc b<color=red>c</color>a", word + 1, true, {"abc", "bca"}},
        {"breaks stay", "abc<br>bca cab", 100 * word, true, {"abc", "bcacab"}},
        {"wrapping off", "abc bca cab", word + 1, false, {"abcbcacab"}},
        {"no box, no wrapping", "abc bca cab", 0, true, {"abcbcacab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.width = c.width;
        settings.wrap = c.wrap;
        TextLayout layout = TextLayout::Build(*font, c.text, settings);
        std::vector<std::string> lines;
        for (size_t i = 0; i < layout.Lines().size(); ++i)
            lines.push_back(LineText(layout, static_cast<int>(i)));
        EXPECT_EQ(lines, c.lines);
        // The width of 1 is left out, as its lines have to be wider than the box. In the case with
        // five spaces this also shows that hanging spaces are not counted in the line width.
        if (c.wrap && c.width > 0 && c.width > word) {
            for (const engine::TextLine& line : layout.Lines()) EXPECT_LE(line.width, c.width);
        }
    }
}

TEST_F(TextLayoutTest, AlignmentOffsetsLinesInTheBox) {
    TextSettings settings;
    settings.fontSize = 40;
    settings.width = 500;
    settings.height = 400;
    const char* text = "aaa<br>a";
    // Used only for line widths and total height, which do not depend on alignment.
    TextLayout probe = TextLayout::Build(*font, text, settings);
    ASSERT_EQ(probe.Lines().size(), 2u);
    float w0 = probe.Lines()[0].width, w1 = probe.Lines()[1].width, total = probe.Height();
    float asc = font->GetLineMetrics(40).ascender;

    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float x0, x1;     // left ends of the two lines
        float baseline0;  // of the first line
    };
    // A centred line leaves half of the spare width on its left. Vertically, a block of height
    // total centred in 400 has its top at (400 + total) / 2, so 250 for a block of 100; at the
    // bottom of the box its top is simply total. The first baseline lies one ascender below the
    // top.
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 0, 400 - asc},
        {TextAlign::Center, TextVerticalAlign::Middle, (500 - w0) / 2, (500 - w1) / 2,
         (400 + total) / 2 - asc},
        {TextAlign::Right, TextVerticalAlign::Bottom, 500 - w0, 500 - w1, total - asc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        settings.align = c.align;
        settings.verticalAlign = c.vertical;
        TextLayout layout = TextLayout::Build(*font, text, settings);
        const auto& lines = layout.Lines();
        EXPECT_FLOAT_EQ(lines[0].x, c.x0);
        EXPECT_FLOAT_EQ(lines[1].x, c.x1);
        EXPECT_FLOAT_EQ(lines[0].baseline, c.baseline0);
        // Quads move with their line: the first glyph starts at its bearing from the line's end.
        const GlyphQuad& first = layout.Quads().front();
        EXPECT_FLOAT_EQ(first.x0, c.x0 + font->GetGlyph(U'a', 40)->bearingX);
    }
}

// Measure mixes two layouts: its width is that of the text without wrapping, its height that of
// the text wrapped to the given width. A label can thus ask how wide it would like to be and how
// tall it gets in the box it has.
TEST_F(TextLayoutTest, MeasureAgreesWithLayout) {
    TextSettings settings;
    settings.fontSize = 50;
    settings.width = 400;
    const char* texts[] = {kGoalQuestion, "one two three four five six seven", "",
                           "x<br><br>y<br>"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::TextSize size = TextLayout::Measure(*font, text, settings);
        TextLayout wrapped = TextLayout::Build(*font, text, settings);
        TextSettings unwrapped = settings;
        unwrapped.wrap = false;
        EXPECT_FLOAT_EQ(size.width, TextLayout::Build(*font, text, unwrapped).Width());
        EXPECT_FLOAT_EQ(size.height, wrapped.Height());
    }
    // Empty lines between breaks count: "x", "", "y", "".
    EXPECT_EQ(TextLayout::Build(*font, "x<br><br>y<br>", settings).Lines().size(), 4u);
    // The break at the end opens a last, empty line, and empty lines are as tall as filled ones at
    // the label's size.
    EXPECT_FLOAT_EQ(TextLayout::Measure(*font, "x<br><br>y<br>", settings).height,
                    4 * font->GetLineMetrics(50).lineHeight);
}

TEST_F(TextLayoutTest, LabelAlphaFadesTaggedTextAndPlainTextShowsMarkup) {
    TextSettings settings;
    settings.fontSize = 30;
    settings.color = Color(1, 1, 1, 0.5f);
    TextLayout faded = TextLayout::Build(*font, "a<color=#FF000080>b", settings);
    ASSERT_EQ(faded.Quads().size(), 2u);
    EXPECT_EQ(faded.Quads()[0].color, settings.color);
    EXPECT_FLOAT_EQ(faded.Quads()[1].color.r, 1);
    // The tag's alpha is multiplied by the label's, so 128 / 255 at half strength gives about
    // 0.251. Fading a label thus fades its tagged parts too, while their red, green and blue stay
    // those of the tag.
    EXPECT_NEAR(faded.Quads()[1].color.a, 0.5f * 128 / 255, 1e-6);

    settings.richText = false;
    // With rich text off, both brackets and the letter are drawn as they stand, one quad each.
    EXPECT_EQ(TextLayout::Build(*font, "<b>", settings).Quads().size(), 3u);
}
