#pragma once
// CRC-32 (the one of zlib, gzip and PNG: reflected polynomial 0xEDB88320) of a byte range,
// for telling whole files apart in logs and run reports.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

uint32_t Crc32(const uint8_t* data, size_t size);
inline uint32_t Crc32(const std::vector<uint8_t>& bytes) {
    return Crc32(bytes.data(), bytes.size());
}
// Eight lower-case hexadecimal digits, as "cbf43926".
std::string Crc32Hex(const std::vector<uint8_t>& bytes);

}  // namespace engine
