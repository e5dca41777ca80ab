#include "engine/storage/checksum.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace engine {

uint32_t Crc32(const uint8_t* data, size_t size) {
    // zlib's own (the PNG codec brings it): several bytes a step, not one.
    uLong c = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const auto n = static_cast<uInt>(std::min<size_t>(size, UINT_MAX));
        c = crc32(c, data, n);
        data += n;
        size -= n;
    }
    return static_cast<uint32_t>(c);
}

std::string Crc32Hex(const std::vector<uint8_t>& bytes) {
    // Eight digits and the terminating NUL.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(Crc32(bytes)));
    return text;
}

}  // namespace engine
