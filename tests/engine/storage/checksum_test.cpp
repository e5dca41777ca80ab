#include "engine/storage/checksum.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

// Values every CRC-32 (zlib's, gzip's) gives for these inputs.
TEST(Checksum, Crc32OfKnownInputs) {
    struct Case {
        std::string text;
        const char* hex;
    };
    for (const Case& c :
         {Case{"", "00000000"}, Case{"a", "e8b7be43"}, Case{"123456789", "cbf43926"},
          Case{"The quick brown fox jumps over the lazy dog", "414fa339"}}) {
        const std::vector<uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_EQ(Crc32Hex(bytes), c.hex) << '"' << c.text << '"';
    }
    // A single changed byte deep inside a picture-sized buffer changes the sum.
    std::vector<uint8_t> big(3145728, 7);
    const uint32_t before = Crc32(big);
    big[2000000] = 8;
    EXPECT_NE(Crc32(big), before);
}
