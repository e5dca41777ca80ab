/*
 * Builds small WAVE files in memory and checks what DecodeWav makes of them. Little-endian writers
 * assemble the headers, Wave() strings the chunks together, and two tables of cases feed the
 * results to the decoder. The first table compares channels, frequency and 16-bit samples; the
 * second expects a refusal with an exact error text. Each case gets a fresh WavSound and error
 * string, so nothing carries over from one to the next.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

// Low byte first, the order RIFF uses: 0x1234 is written as 0x34, 0x12. Bits above the low 16 are
// dropped by the casts.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
// Takes exactly four characters and writes no terminator, so the space in "fmt " counts.
void Tag(std::vector<uint8_t>& v, const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
}

// A WAVE file: its format chunk (plain or extensible), an odd-sized chunk before the data
// (chunks are padded to even lengths), then the data chunk with `declared` as its length.
std::vector<uint8_t> Wave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                          const std::vector<uint8_t>& data, bool extensible = false,
                          int64_t declared = -1) {
    std::vector<uint8_t> v;
    Tag(v, "RIFF");
    Put32(v, 0);  // readers do not rely on it
    Tag(v, "WAVE");
    Tag(v, "fmt ");
    // The 24 extra bytes are those of the extensible branch below: 2 + 2 + 4 + 2 + 14.
    Put32(v, extensible ? 40 : 16);
    Put16(v, extensible ? 0xFFFE : format);
    Put16(v, channels);
    Put32(v, rate);
    Put32(v, rate * channels * bits / 8);
    // Bytes per frame, in whole numbers: 16-bit stereo gives 4, but the 4-bit mono case gives 0
    // and the 12-bit one 1.
    Put16(v, static_cast<uint16_t>(channels * bits / 8));
    Put16(v, bits);
    if (extensible) {
        // Counts the bytes after this field: 2 + 4 + 2 + 14 = 22.
        Put16(v, 22);
        Put16(v, bits);
        Put32(v, 0);
        Put16(v, format);  // the sub-format GUID starts with the format code
        v.insert(v.end(), 14, 0);
    }
    Tag(v, "LIST");
    // The length leaves out the pad byte, so four bytes follow a length of 3. A reader that skips
    // only three would look for the next tag one byte early and miss "data".
    Put32(v, 3);
    v.insert(v.end(), {'a', 'b', 'c', 0});
    Tag(v, "data");
    // A negative `declared` means the true size. 1000 with four bytes of data makes a chunk that
    // claims more than the file holds.
    Put32(v, declared < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(declared));
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> v;
    for (int x : values) v.push_back(static_cast<uint8_t>(x));
    return v;
}

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> v(values.size() * 4);
    std::memcpy(v.data(), values.begin(), v.size());
    return v;
}

}  // namespace

TEST(WavDecoder, EncodingsBecomeSixteenBitSamples) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int channels, frequency;
        std::vector<int16_t> samples;
    };
    // The expected values follow from the scaling: 8-bit 255 is (255 - 128) * 256 = 32512, the
    // 24-bit sample loses its low byte 0xFF, and float 0.5 is 0.5 * 32768 = 16384, while 2.0 would
    // overflow and stops at 32767.
    const Case cases[] = {
        {"16-bit mono",
         Wave(1, 1, 44100, 16, Bytes({0x34, 0x12, 0x00, 0x80})),
         1,
         44100,
         {0x1234, -32768}},
        {"8-bit is unsigned",
         Wave(1, 1, 8000, 8, Bytes({0, 128, 255})),
         1,
         8000,
         {-32768, 0, 32512}},
        {"24-bit keeps the top bits",
         Wave(1, 1, 8000, 24, Bytes({0xFF, 0x34, 0x12})),
         1,
         8000,
         {0x1234}},
        {"32-bit float, clipped",
         Wave(3, 1, 8000, 32, Floats({0.5f, -1.0f, 2.0f})),
         1,
         8000,
         {16384, -32768, 32767}},
        {"extensible 16-bit stereo",
         Wave(1, 2, 22050, 16, Bytes({1, 0, 2, 0}), true),
         2,
         22050,
         {1, 2}},
        {"four channels keep the first two",
         Wave(1, 4, 8000, 16, Bytes({1, 0, 2, 0, 3, 0, 4, 0})),
         2,
         8000,
         {1, 2}},
        {"a part frame at the end is dropped",
         Wave(1, 2, 8000, 16, Bytes({1, 0, 2, 0, 3})),
         2,
         8000,
         {1, 2}},
        {"a data chunk cut short is read as far as it goes",
         Wave(1, 1, 8000, 16, Bytes({5, 0, 6, 0}), false, 1000),
         1,
         8000,
         {5, 6}},
        {"no sound at all is empty", Wave(1, 1, 8000, 16, {}), 1, 8000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavSound out;
        std::string error;
        ASSERT_TRUE(DecodeWav(c.file, out, error)) << error;
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.frequency, c.frequency);
        EXPECT_EQ(out.samples, c.samples);
    }
}

TEST(WavDecoder, FilesItCannotReadAreRefusedWithAReason) {
    std::vector<uint8_t> noFormat = Wave(1, 1, 8000, 16, Bytes({1, 0}));
    // Offset 12 is past "RIFF", the length and "WAVE". The chunk's own length stays intact, so the
    // chunks after it can still be found.
    std::memcpy(noFormat.data() + 12, "junk", 4);  // the format chunk is now unknown
    // The first member is both the trace label and the whole expected error. The last file ends at
    // byte 30, which is 10 bytes into the 16-byte body of a format chunk that starts at 20.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"not a WAVE file", Bytes({'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'})},
        {"an unsupported WAVE encoding (format 2, 4 bits)", Wave(2, 1, 8000, 4, Bytes({1, 2}))},
        {"an unsupported WAVE encoding (format 1, 12 bits)", Wave(1, 1, 8000, 12, Bytes({1, 2}))},
        {"a WAVE file without channels or rate", Wave(1, 0, 8000, 16, Bytes({1, 2}))},
        {"a WAVE file without a format", noFormat},
        {"a WAVE file without a format",
         std::vector<uint8_t>(noFormat.begin(), noFormat.begin() + 30)},
    };
    for (const auto& [reason, file] : cases) {
        SCOPED_TRACE(reason);
        WavSound out;
        std::string error;
        EXPECT_FALSE(DecodeWav(file, out, error));
        EXPECT_EQ(error, reason);
    }
}
