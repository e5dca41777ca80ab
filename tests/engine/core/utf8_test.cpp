// Text that is not UTF-8 is escaped byte by byte; valid text of every sequence length passes.
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/rich_text.h"

namespace {

// The inputs hold raw bytes, while the expected text spells each malformed byte as a backslash, an
// x and two hex digits.
TEST(Utf8, EscapesEveryByteThatIsNotPartOfAWellFormedSequence) {
    struct Case {
        const char* name;
        // A std::string rather than a C string, because the last case holds a NUL and must keep
        // all three of its bytes.
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain", "crayon.json", "crayon.json"},
        {"two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA8",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA8"},
        {"a lone 0xFF in a folder name", "/saves/d-\xFF/x", "/saves/d-\\xFF/x"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a sequence cut by the end", "ab\xE2\x82", "ab\\xE2\\x82"},
        {"a sequence cut by another byte", "\xE2\x82z", "\\xE2\\x82z"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"the largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a NUL stays a byte", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::EscapeInvalidUtf8(c.text), c.escaped);
        // The decoder agrees on what is malformed: one U+FFFD per escaped byte.
        const std::u32string decoded = engine::DecodeUtf8(c.text);
        size_t replaced = 0;
        // The comparison adds 0 or 1. No input holds a genuine U+FFFD, which would be counted as a
        // replacement too.
        for (char32_t cp : decoded) replaced += cp == U'\uFFFD';
        size_t escapes = 0;
        // The search resumes one character past each hit, so an escape counts once. The overlong
        // slash has two escapes, so its decoding must hold two U+FFFD.
        for (size_t at = c.escaped.find("\\x"); at != std::string::npos;
             at = c.escaped.find("\\x", at + 1))
            ++escapes;
        EXPECT_EQ(replaced, escapes);
    }
}

}  // namespace
