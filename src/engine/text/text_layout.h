#pragma once
// Lays out rich text for a font in a box: lines, their widths and heights, and one quad per
// visible glyph. Pixels, y up, origin at the box's bottom-left; lines run down from the top.
// A layout is made when a label changes, and kept by the label until the next change or
// until the font's atlas generation moves on (IsCurrent).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36;           // pixels; size tags scale it
    Color color = Color::White();  // of untagged text; its alpha fades tagged text too
    float width = 0;               // box; 0 means no box: no wrapping, aligned about x = 0
    float height = 0;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;       // word wrap at spaces within the width
    bool richText = true;   // false: markup is shown as typed
    float lineSpacing = 1;  // times the font's line height
};

struct GlyphQuad {
    AtlasRect atlasRect;                   // pixels of the font's atlas, y up
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in the box, x0/y0 the lower left corner
    Color color;
    char32_t codePoint = 0;
    int pixelSize = 0;
    int line = 0;
};

struct TextLine {
    float x = 0;  // left end after alignment
    float baseline = 0;
    float width = 0;   // advance of the line without trailing spaces
    float height = 0;  // baseline to the next line's baseline
    float ascender = 0, descender = 0;
    int firstQuad = 0, quadCount = 0;
};

struct TextSize {
    float width = 0, height = 0;
};

class TextLayout {
  public:
    TextLayout() = default;
    static TextLayout Build(Font& font, std::string_view text, const TextSettings& settings);
    static TextLayout Build(Font& font, const std::vector<TextRun>& runs,
                            const TextSettings& settings);
    // Preferred size: the width of the longest line without wrapping, and the height of
    // the text wrapped in the settings' width (unwrapped when there is none).
    static TextSize Measure(Font& font, std::string_view text, const TextSettings& settings);

    const std::vector<TextLine>& Lines() const { return lines; }
    const std::vector<GlyphQuad>& Quads() const { return quads; }
    float Width() const { return width; }    // the longest line
    float Height() const { return height; }  // all lines
    uint64_t AtlasGeneration() const { return atlasGeneration; }
    bool IsCurrent(const Font& font) const { return font.AtlasGeneration() == atlasGeneration; }

  private:
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;
    float width = 0, height = 0;
    uint64_t atlasGeneration = 0;

    friend struct TextLayoutBuilder;
};

}  // namespace engine
