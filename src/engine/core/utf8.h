#pragma once
// Checking UTF-8. Text from outside (file contents, file and folder names) may hold bytes that
// are not UTF-8; what goes into the log and the run report is escaped first, so that a JSON
// writer or a terminal always gets valid text.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at text[at], or 0 when
// the byte there does not start one: a stray continuation byte, a cut sequence, an overlong
// form, a surrogate or a code point past U+10FFFF.
int Utf8SequenceLength(std::string_view text, size_t at);

// `text` with every byte that is not part of a well-formed sequence written as "\xHH" (a
// backslash, x and two upper-case hex digits); valid text comes back unchanged.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace engine
