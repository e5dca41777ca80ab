#pragma once
// Rich-text markup of labels: "<br>", "<color=#RRGGBB>", "<color=#RRGGBBAA>", "<color=white>"
// (and the other CSS colour names), "<size=150%>" relative to the label's font size,
// "<size=40>" in pixels, and "</color>", "</size>" back to the label's own values. A tag
// holds until the next tag of its kind; a tag that is unknown or malformed is shown as the
// text it is. "\n" also breaks a line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct TextRun {
    std::u32string text;     // code points; empty for a line break
    bool lineBreak = false;  // a break ends the line; it carries the size in force
    bool hasColor = false;   // false: the label's colour
    Color color;             // straight alpha; the label's alpha multiplies it
    float sizeFactor = 1;    // times the label's font size (when sizePixels is 0)
    float sizePixels = 0;    // an absolute "<size=N>", 0 when relative

    float SizeFor(float fontSize) const {
        return sizePixels > 0 ? sizePixels : fontSize * sizeFactor;
    }
};

class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text with markup taken out and line breaks as "\n" (what a reader sees), UTF-8.
    static std::string StripTags(std::string_view text);
    // A colour name ("white", "Yellow", "grey"...); false for names it does not know.
    static bool TryParseColorName(std::string_view name, Color& out);
    // The value of a colour tag: "#RRGGBB", "#RRGGBBAA" or a name, optionally in quotes.
    static bool TryParseColorValue(std::string_view value, Color& out);
};

// UTF-8 to code points; each malformed byte becomes U+FFFD rather than being dropped.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
