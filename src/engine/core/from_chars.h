#pragma once
// std::from_chars for floating point on every C++ library the app is built with: the web
// build's library has only the integer forms. Same contract as the standard's: no leading
// blanks or '+', decimal digits with an optional exponent, `ptr` just past what was read.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
#if defined(_LIBCPP_VERSION)
    // Only the characters of a decimal number, so that strtod reads no blanks, hex or names.
    const char* end = first;
    while (end != last && ((*end >= '0' && *end <= '9') || *end == '.' || *end == 'e' ||
                           *end == 'E' || *end == '-' || *end == '+'))
        ++end;
    if (end == first || *first == '+') return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (stop - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    out = static_cast<T>(value);
    return {ptr, std::errc()};
#else
    return std::from_chars(first, last, out);
#endif
}

}  // namespace engine
