/*
 * Checks how rich text is split into runs, how tags are stripped and how UTF-8 is decoded. The
 * parse cases turn both the parsed runs and the expected ones into strings of the same form and
 * compare the lists, so a failure prints readable runs rather than raw structs.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::RichText;
using engine::TextRun;

namespace {

// A run written compactly: text ("|" for a break), colour ("" = the label's), size.
struct R {
    std::string text;
    std::string color;
    // The defaults 1 and 0 stand for the label's own size; a pixel size is given in the next
    // field, with the factor back at 1.
    float factor = 1;
    float pixels = 0;
};

// The colour is empty when no tag is in force, which keeps "no colour" apart from a tag that
// happens to match the label. Alpha is added after "~" only when below 1, so an opaque red is
// FF0000 and one with alpha 80 hex is FF0000~128.
std::string Describe(const TextRun& run) {
    std::string color = run.hasColor ? run.color.ToHexRGB() : "";
    if (run.hasColor && run.color.a < 1)
        color.append("~").append(std::to_string(static_cast<int>(run.color.a * 255 + 0.5f)));
    // A break prints as "|" whatever its text holds, but its colour and size are still compared.
    return (run.lineBreak ? std::string("|") : engine::EncodeUtf8(run.text)) + " [" + color + " " +
           std::to_string(run.sizeFactor) + " " + std::to_string(run.sizePixels) + "]";
}

// Must give the same form as the overload above, down to the six decimals of to_string, or equal
// runs would compare as different.
std::string Describe(const R& r) {
    return r.text + " [" + r.color + " " + std::to_string(r.factor) + " " +
           std::to_string(r.pixels) + "]";
}

struct ParseCase {
    const char* name;
    std::string input;
    std::vector<R> runs;
};

}  // namespace

TEST(RichTextParse, RunsColoursSizesAndBreaks) {
    // Colour and size are tracked apart: a new tag replaces the value of its own kind and leaves
    // the other alone, and a closing tag goes back to the label's value, not to an outer tag's. In
    // the third case b has lost the red but keeps 20 pixels, and c has neither. A carriage return
    // with its newline makes one break, and a tag that cannot be read stays in the text without
    // splitting the run.
    const ParseCase cases[] = {
        {"goal question",
         "Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%><color=white>for\t<br>"
         "<size=150%>7 <size=100%>seconds?",
         {{"Can you avoid the ", ""},
          {"Dust Bats ", "FFFF00", 1.5f},
          {"for\t", "FFFFFF"},
          {"|", "FFFFFF"},
          {"7 ", "FFFFFF", 1.5f},
          {"seconds?", "FFFFFF"}}},
        {"each kind holds until its next tag",
         "<color=red>a<size=50%>b<color=blue>c<size=200%>d",
         {{"a", "FF0000"}, {"b", "FF0000", 0.5f}, {"c", "0000FF", 0.5f}, {"d", "0000FF", 2.0f}}},
        {"closing tags restore the label's values",
         "<color=red><size=20>a</color>b</size>c",
         {{"a", "FF0000", 1, 20}, {"b", "", 1, 20}, {"c", ""}}},
        {"pixel size replaces a relative one and back",
         "<size=50%>a<size=30>b<size=75%>c",
         {{"a", "", 0.5f}, {"b", "", 1, 30}, {"c", "", 0.75f}}},
        {"alpha, names in any case, quotes",
         "<color=#FF000080>a<color=Yellow>b<color=\"grey\">c<color=clear>d",
         {{"a", "FF0000~128"}, {"b", "FFFF00"}, {"c", "808080"}, {"d", "000000~0"}}},
        {"newlines break like <br>",
         "a\nb\r\nc<br/>d",
         {{"a", ""}, {"|", ""}, {"b", ""}, {"|", ""}, {"c", ""}, {"|", ""}, {"d", ""}}},
        {"unknown tags are text", "<b>x</b> <i>", {{"<b>x</b> <i>", ""}}},
        {"malformed values are text",
         "<color=nope>a<color=#12345>b<size=abc%>c<size=-5>d<color=>e",
         {{"<color=nope>a<color=#12345>b<size=abc%>c<size=-5>d<color=>e", ""}}},
        {"stray brackets are text",
         "1 < 2 > 0 <<br>x<br",
         {{"1 < 2 > 0 <", ""}, {"|", ""}, {"x<br", ""}}},
        {"tags alone give no runs", "<color=red><size=50%>", {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TextRun> runs = RichText::Parse(c.input);
        std::vector<std::string> got, want;
        for (const TextRun& run : runs) got.push_back(Describe(run));
        for (const R& r : c.runs) want.push_back(Describe(r));
        EXPECT_EQ(got, want);
    }
}

TEST(RichTextParse, StripTagsLeavesWhatTheReaderSees) {
    // Break tags become newlines, while the tab, being ordinary text, stays.
    EXPECT_EQ(
        RichText::StripTags("Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%>"
                            "<color=white>for\t<br><size=150%>7 <size=100%>seconds?"),
        "Can you avoid the Dust Bats for\t\n7 seconds?");
    EXPECT_EQ(RichText::StripTags("Unicorns Caught: <color=#FF5555>12"), "Unicorns Caught: 12");
}

TEST(RichTextParse, Utf8DecodesAndReplacesMalformedBytes) {
    // Covers sequences of two, three and four bytes.
    EXPECT_EQ(engine::DecodeUtf8("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x90\xB1"),
              U"h\u00E9llo \u20AC \U0001F431");
    // A lone continuation byte, a cut sequence, an overlong '/', a surrogate.
    EXPECT_EQ(engine::DecodeUtf8("a\x80"
                                 "b\xC3"),
              U"a\uFFFDb\uFFFD");
    // Each byte of the bad sequence gets its own replacement, and decoding picks up again at the
    // "x".
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"
                                 "x"),
              U"\uFFFD\uFFFDx");
    // These bytes would spell U+D800, which UTF-8 does not allow, so the three of them are
    // replaced one by one.
    EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8("h\xC3\xA9 \xF0\x9F\x90\xB1")),
              "h\xC3\xA9 \xF0\x9F\x90\xB1");
}
