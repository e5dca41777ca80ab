/*
 * Lays text out as lines and glyph quads in a box whose y axis points up. TextLayoutBuilder
 * collects one item per code point with its glyph and kerning, breaks the items into line ranges,
 * measures the ranges and places the quads; each step reads what the one before left behind, so
 * the order is fixed. Measure stops short of placing and may break the same items twice, once
 * unwrapped and once wrapped. Collecting asks the font for glyphs and so may clear its atlas,
 * which is why that step is watched and repeated.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

// Only these allow a wrap; a no-break space (U+00A0) counts as part of a word.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// One code point (or a line break) with everything placing it needs.
struct Item {
    char32_t codePoint = 0;
    bool lineBreak = false;
    bool space = false;
    int pixelSize = 0;
    Color color;
    Glyph glyph;     // a copy: the font may clear its cache while a layout is built
    float kern = 0;  // to the previous glyph, when both share a size
};

struct LineRange {
    size_t begin, end;   // items, end exclusive; a break item is outside its line
    int emptyPixelSize;  // the size an empty line takes its height from
};

constexpr float kWrapSlack = 0.01f;  // float noise must not push a word that fits to the next line

}  // namespace

// Holds the font and settings by reference, so it must not outlive the call that made it. Once the
// items are collected, lines can be broken again without fetching a glyph.
struct TextLayoutBuilder {
    Font& font;
    const TextSettings& settings;
    std::vector<Item> items;
    std::vector<LineRange> ranges;

    void Collect(const std::vector<TextRun>& runs) {
        items.clear();
        for (const TextRun& run : runs) {
            int pixels = Font::PixelSizeFor(run.SizeFor(settings.fontSize));
            Color color = settings.color;
            // The alphas multiply, so fading a label fades its coloured parts too: 0.5 in the tag
            // and 0.5 on the label give 0.25.
            if (run.hasColor) color = run.color.WithAlpha(run.color.a * settings.color.a);
            if (run.lineBreak) {
                Item item;
                item.lineBreak = true;
                item.pixelSize = pixels;
                items.push_back(item);
                continue;
            }
            for (char32_t c : run.text) {
                // This also drops a "\r" from text without markup, where only "\n" is split off.
                if (c < 0x20 && c != U'\t') continue;  // other control characters take no room
                Item item;
                item.codePoint = c;
                item.space = IsSpace(c);
                item.pixelSize = pixels;
                item.color = color;
                // A tab is white space as wide as a space; fonts map it to the missing glyph.
                if (const Glyph* g = font.GetGlyph(c == U'\t' ? U' ' : c, pixels)) item.glyph = *g;
                // Looks at the previous item, not the previous run, so a colour change inside a
                // word keeps its kerning.
                if (!items.empty()) {
                    const Item& prev = items.back();
                    if (!prev.lineBreak && prev.pixelSize == pixels)
                        item.kern = font.GetKerning(prev.glyph.index, item.glyph.index, pixels);
                }
                items.push_back(item);
            }
        }
    }

    // Fills each line greedily. With glyphs 10 wide, no kerning and a limit of 45, "aa bbb"
    // reaches 50 at the second b; the line closes at the space as items 0 to 2 (exclusive) and the
    // next one starts at item 3.
    void BreakLines(bool wrap) {
        ranges.clear();
        float limit = settings.width;
        wrap = wrap && limit > 0;
        int basePixels = Font::PixelSizeFor(settings.fontSize);
        size_t lineStart = 0;
        int startPixels = basePixels;
        float x = 0;
        bool seenWord = false;
        size_t lastSpace = SIZE_MAX;
        size_t i = 0;
        while (i < items.size()) {
            const Item& item = items[i];
            // The break's size gives an empty line its height, and also serves as the starting
            // size of the line after it.
            if (item.lineBreak) {
                ranges.push_back({lineStart, i, item.pixelSize});
                lineStart = i + 1;
                startPixels = item.pixelSize;
                x = 0;
                seenWord = false;
                lastSpace = SIZE_MAX;
                ++i;
                continue;
            }
            // The first item of a line has no neighbour to kern with. RangeWidth and Place make
            // the same exception; otherwise measured and drawn widths would differ.
            float step = (i > lineStart ? item.kern : 0) + item.glyph.advance;
            // Leading spaces are no place to break, as that would leave a blank line before the
            // word.
            if (item.space) {
                // Spaces hang past the edge; only a word that overflows breaks the line.
                if (seenWord) lastSpace = i;
                x += step;
                ++i;
                continue;
            }
            // The test on lineStart lets each line take at least one glyph, so a box narrower than
            // a glyph can't loop forever.
            if (wrap && i > lineStart && x + step > limit + kWrapSlack) {
                // Only the last space before the word is dropped. Earlier ones stay at the end of
                // the closed line, where RangeWidth ignores them.
                if (lastSpace != SIZE_MAX) {
                    ranges.push_back({lineStart, lastSpace, startPixels});
                    lineStart = lastSpace + 1;
                } else {
                    // A word longer than the box is cut where it reaches the edge.
                    ranges.push_back({lineStart, i, startPixels});
                    lineStart = i;
                }
                // Goes back to the start of the overflowing word, whose glyphs are measured again
                // from x = 0.
                i = lineStart;
                x = 0;
                seenWord = false;
                lastSpace = SIZE_MAX;
                continue;
            }
            seenWord = true;
            x += step;
            ++i;
        }
        // Added even when the range is empty, so "a\n" has two lines, while text without items has
        // none.
        if (!items.empty()) ranges.push_back({lineStart, items.size(), startPixels});
    }

    float RangeWidth(const LineRange& r) const {
        size_t end = r.end;
        while (end > r.begin && items[end - 1].space) --end;  // trailing spaces do not count
        float w = 0;
        for (size_t i = r.begin; i < end; ++i)
            w += (i > r.begin ? items[i].kern : 0) + items[i].glyph.advance;
        return w;
    }

    // Clears the result first, which lets Measure use one object for both passes.
    void MeasureLines(TextLayout& out) const {
        out.lines.clear();
        out.quads.clear();
        out.width = 0;
        out.height = 0;
        for (const LineRange& r : ranges) {
            TextLine line;
            LineMetrics m{};
            bool any = false;
            // Runs to the end of the range, so trailing spaces count for the height though not for
            // the width.
            for (size_t i = r.begin; i < r.end; ++i) {
                LineMetrics im = font.GetLineMetrics(items[i].pixelSize);
                if (!any) {
                    m = im;
                    any = true;
                } else {
                    m.ascender = std::max(m.ascender, im.ascender);
                    // Descenders are negative, so the deepest is the smallest: -4 and -8 give -8.
                    m.descender = std::min(m.descender, im.descender);
                    m.lineHeight = std::max(m.lineHeight, im.lineHeight);
                }
            }
            if (!any) m = font.GetLineMetrics(r.emptyPixelSize);
            line.ascender = m.ascender;
            line.descender = m.descender;
            line.height = m.lineHeight * settings.lineSpacing;
            line.width = RangeWidth(r);
            out.width = std::max(out.width, line.width);
            out.height += line.height;
            out.lines.push_back(line);
        }
    }

    void Place(TextLayout& out) const {
        MeasureLines(out);
        float boxW = settings.width, boxH = settings.height;
        // In a box 100 high, text 40 high starts at 100, 70 or 40. Text taller than the box sticks
        // out equally at both ends when centred.
        float top = settings.verticalAlign == TextVerticalAlign::Top ? boxH
                    : settings.verticalAlign == TextVerticalAlign::Middle
                        ? (boxH + out.height) * 0.5f
                        : out.height;
        for (size_t li = 0; li < ranges.size(); ++li) {
            TextLine& line = out.lines[li];
            const LineRange& r = ranges[li];
            line.x = settings.align == TextAlign::Left     ? 0
                     : settings.align == TextAlign::Center ? (boxW - line.width) * 0.5f
                                                           : boxW - line.width;
            line.baseline = top - line.ascender;
            top -= line.height;
            line.firstQuad = static_cast<int>(out.quads.size());
            float pen = line.x;
            for (size_t i = r.begin; i < r.end; ++i) {
                const Item& item = items[i];
                if (i > r.begin) pen += item.kern;
                const Glyph& g = item.glyph;
                // Spaces and blank glyphs get no quad, but the pen still moves on by their
                // advance.
                if (g.inAtlas && !item.space) {
                    GlyphQuad q;
                    q.atlasRect = g.rect;
                    q.x0 = pen + static_cast<float>(g.bearingX);
                    // With the baseline at 50, bearingY 12 and height 15, the quad spans 47 to 62,
                    // so 3 pixels hang below the baseline.
                    q.y1 = line.baseline + static_cast<float>(g.bearingY);
                    q.x1 = q.x0 + static_cast<float>(g.rect.width);
                    q.y0 = q.y1 - static_cast<float>(g.rect.height);
                    q.color = item.color;
                    q.codePoint = item.codePoint;
                    q.pixelSize = item.pixelSize;
                    q.line = static_cast<int>(li);
                    out.quads.push_back(q);
                }
                pen += g.advance;
            }
            line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        }
    }
};

namespace {

// Plain text "a\n\nb" gives "a", two breaks and "b"; these runs keep the default style, so the
// label's size and colour apply.
std::vector<TextRun> RunsOf(std::string_view text, bool richText) {
    if (richText) return RichText::Parse(text);
    // Without markup a newline still breaks the line.
    std::vector<TextRun> runs;
    TextRun piece;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            if (!piece.text.empty()) runs.push_back(piece);
            piece.text.clear();
            TextRun br;
            br.lineBreak = true;
            runs.push_back(br);
        } else {
            piece.text += c;
        }
    }
    if (!piece.text.empty()) runs.push_back(piece);
    return runs;
}

void CollectAll(TextLayoutBuilder& builder, const std::vector<TextRun>& runs) {
    // A clear of a full atlas while glyphs are collected moves the ones collected before;
    // once more from the start finds them all in the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Compares clears rather than the generation, because growth leaves collected rectangles
        // where they are.
        uint64_t resets = builder.font.AtlasResets();
        builder.Collect(runs);
        if (builder.font.AtlasResets() == resets) return;
    }
    // After a clear in the first pass the atlas holds only this label's glyphs, so a second clear
    // means they don't fit together and another try would end the same way.
    Log::Warning("Text: label needs more glyphs than the atlas holds");
}

}  // namespace

TextLayout TextLayout::Build(Font& font, const std::vector<TextRun>& runs,
                             const TextSettings& settings) {
    TextLayout out;
    if (!font.IsValid()) return out;
    TextLayoutBuilder builder{font, settings, {}, {}};
    CollectAll(builder, runs);
    builder.BreakLines(settings.wrap);
    builder.Place(out);
    // Read after collecting, since new glyphs may raise the generation; an earlier value would
    // mark the layout stale at once.
    out.atlasGeneration = font.AtlasGeneration();
    return out;
}

TextLayout TextLayout::Build(Font& font, std::string_view text, const TextSettings& settings) {
    return Build(font, RunsOf(text, settings.richText), settings);
}

TextSize TextLayout::Measure(Font& font, std::string_view text, const TextSettings& settings) {
    if (!font.IsValid()) return {};
    TextLayoutBuilder builder{font, settings, {}, {}};
    CollectAll(builder, RunsOf(text, settings.richText));
    TextLayout lines;
    // The width always comes from this unwrapped pass. Wrapping then replaces only the height, so
    // text 300 wide in a box of 200 still reports 300.
    builder.BreakLines(false);
    builder.MeasureLines(lines);
    TextSize size{lines.Width(), lines.Height()};
    if (settings.wrap && settings.width > 0) {
        builder.BreakLines(true);
        builder.MeasureLines(lines);
        size.height = lines.Height();
    }
    return size;
}

}  // namespace engine
