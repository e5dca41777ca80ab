/*
 * Turns marked-up UTF-8 into runs of one style each, and converts between UTF-8 and code points.
 * Parse walks the bytes once and gathers plain text; a known tag or a line break closes the
 * gathered text as a run in the style held until then. Tags don't nest: a closing tag returns to
 * the label's defaults, not to an outer tag's value. StripTags goes through the same parser, so it
 * drops exactly the tags that Parse acts on.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/from_chars.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    const char* hex;
};

// CSS names, which most people who write markup know.
constexpr NamedColor kNamedColors[] = {
    {"white", "FFFFFF"},   {"black", "000000"},         {"red", "FF0000"},
    {"green", "008000"},   {"lime", "00FF00"},          {"blue", "0000FF"},
    {"yellow", "FFFF00"},  {"orange", "FFA500"},        {"purple", "800080"},
    {"pink", "FFC0CB"},    {"grey", "808080"},          {"gray", "808080"},
    {"cyan", "00FFFF"},    {"aqua", "00FFFF"},          {"magenta", "FF00FF"},
    {"fuchsia", "FF00FF"}, {"brown", "A52A2A"},         {"navy", "000080"},
    {"teal", "008080"},    {"olive", "808000"},         {"maroon", "800000"},
    {"silver", "C0C0C0"},  {"lightblue", "ADD8E6"},     {"darkblue", "00008B"},
    {"clear", "00000000"}, {"transparent", "00000000"},
};

// The casts matter because tolower is undefined for negative values, which bytes of non-ASCII text
// can be. Sizes are compared first since std::equal reads as many characters of b as a has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Takes off one matching pair. The length test keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The first character must be a digit or a dot, which shuts out signs, "inf" and "nan". The whole
// string must be used up, so "40px" fails.
bool ParseNumber(std::string_view s, float& out) {
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.'))
        return false;
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// At most one size is in force: ApplyTag resets the other whenever it sets one, since a positive
// sizePixels would win over any factor.
struct Style {
    bool hasColor = false;
    Color color;
    float sizeFactor = 1;
    float sizePixels = 0;
};

enum class TagKind { None, Break, Color, Size };

// Reads the tag between '<' and '>' (exclusive) into the style; None when not a tag we know.
TagKind ApplyTag(std::string_view tag, Style& style) {
    if (EqualsIgnoreCase(tag, "br") || EqualsIgnoreCase(tag, "br/") ||
        EqualsIgnoreCase(tag, "br /"))
        return TagKind::Break;
    if (EqualsIgnoreCase(tag, "/color")) {
        style.hasColor = false;
        return TagKind::Color;
    }
    if (EqualsIgnoreCase(tag, "/size")) {
        style.sizeFactor = 1;
        style.sizePixels = 0;
        return TagKind::Size;
    }
    // Names and values are trimmed from here on, so "size = 40" works. The closing tags above must
    // match exactly: "/color " has no '=' and counts as text.
    size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return TagKind::None;
    std::string_view name = Trim(tag.substr(0, eq));
    std::string_view value = Unquote(Trim(tag.substr(eq + 1)));
    if (EqualsIgnoreCase(name, "color")) {
        Color c;
        if (!RichText::TryParseColorValue(value, c)) return TagKind::None;
        style.hasColor = true;
        style.color = c;
        return TagKind::Color;
    }
    if (EqualsIgnoreCase(name, "size")) {
        // "150%" gives factor 1.5. The number is trimmed again after the sign is cut off, so "150
        // %" reads the same.
        bool percent = !value.empty() && value.back() == '%';
        if (percent) value.remove_suffix(1);
        float number = 0;
        if (!ParseNumber(Trim(value), number)) return TagKind::None;
        if (percent) {
            style.sizeFactor = number / 100.0f;
            style.sizePixels = 0;
        } else {
            // Zero pixels can't be accepted, because sizePixels 0 means that the factor applies.
            if (number <= 0) return TagKind::None;
            style.sizePixels = number;
            style.sizeFactor = 1;
        }
        return TagKind::Size;
    }
    return TagKind::None;
}

// Six bits go into each trailing byte, the rest into the first: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const int n = Utf8SequenceLength(s, i);
        // Only one byte is skipped after a malformed one, so decoding picks up again at the very
        // next byte.
        if (n == 0) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        // The mask strips the length marker from the first byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. E2 82 AC thus starts with 2 and ends as U+20AC.
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

bool RichText::TryParseColorName(std::string_view name, Color& out) {
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(name, named.name)) return Color::TryParseHex(named.hex, out);
    }
    return false;
}

// Trims and unquotes by itself since callers other than ApplyTag may pass the raw value; a leading
// quote would hide the '#'.
bool RichText::TryParseColorValue(std::string_view value, Color& out) {
    value = Unquote(Trim(value));
    if (!value.empty() && value.front() == '#') return Color::TryParseHex(value, out);
    return TryParseColorName(value, out);
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending;  // UTF-8 of the run being collected

    // Does nothing without gathered text, so adjacent tags leave no empty runs.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run;
        // Decoded only here because the loop adds single bytes. Runs are split at ASCII
        // characters, which never lie inside a UTF-8 sequence, so no character is cut in two.
        run.text = DecodeUtf8(pending);
        run.hasColor = style.hasColor;
        run.color = style.color;
        run.sizeFactor = style.sizeFactor;
        run.sizePixels = style.sizePixels;
        runs.push_back(std::move(run));
        pending.clear();
    };
    // Text before the break is flushed first to keep the runs in reading order.
    auto lineBreak = [&] {
        flush();
        TextRun run;
        run.lineBreak = true;
        run.hasColor = style.hasColor;
        run.color = style.color;
        run.sizeFactor = style.sizeFactor;
        run.sizePixels = style.sizePixels;
        runs.push_back(std::move(run));
    };

    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        if (c == '\r') {  // "\r\n" is one break, the "\n" makes it
            // A lone "\r" makes its own break; "a\r\nb" gives "a", one break and "b".
            if (i + 1 >= text.size() || text[i + 1] != '\n') lineBreak();
            ++i;
            continue;
        }
        if (c == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag: in "a < b <br>" the first
            // stays text and the break is still found.
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || close < nextOpen)) {
                // The tag works on a copy, so a rejected one leaves the style in force untouched.
                Style next = style;
                TagKind kind = ApplyTag(text.substr(i + 1, close - i - 1), next);
                if (kind != TagKind::None) {
                    if (kind == TagKind::Break) {
                        lineBreak();
                    } else {
                        // The gathered text belongs to the old style, so it must go out before the
                        // switch: "a<color=red>b" gives a plain "a" and a red "b".
                        flush();
                        style = next;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that opened no known tag also lands here, and the rest of it follows character by
        // character.
        pending += c;
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text)) {
        if (run.lineBreak)
            out += '\n';
        else
            out += EncodeUtf8(run.text);
    }
    return out;
}

}  // namespace engine
