/*
 * Decodes one UTF-8 sequence at a time and rejects malformed ones; the escaper walks a string with
 * it, copying good sequences whole and writing other bytes as hex.
 */
#include "engine/core/utf8.h"

namespace engine {

int Utf8SequenceLength(std::string_view s, size_t at) {
    if (at >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[at]);
    const int extra = b < 0x80           ? 0
                      : (b >> 5) == 0x6  ? 1
                      : (b >> 4) == 0xE  ? 2
                      : (b >> 3) == 0x1E ? 3
                                         : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) return 0;
    // Keeps the lead byte's payload bits: for E2 82 AC, extra is 2, the mask 0x0F leaves 2, and
    // the loop builds 0x20AC.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cont = static_cast<unsigned char>(s[at + static_cast<size_t>(k)]);
        if ((cont & 0xC0) != 0x80) return 0;
        c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMinForLength[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return extra + 1;
}

std::string EscapeInvalidUtf8(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (const int n = Utf8SequenceLength(s, i); n > 0) {
            out.append(s.substr(i, static_cast<size_t>(n)));
            i += static_cast<size_t>(n);
            continue;
        }
        // Only one byte is consumed, so checking resumes at the very next one: E2 82 41 becomes
        // "\xE2\x82A".
        const auto b = static_cast<unsigned char>(s[i++]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

}  // namespace engine
