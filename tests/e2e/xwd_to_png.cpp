// For the end-to-end scripts: turns a screen dump in the X window dump format (as xwd writes
// it) into an RGB PNG, so that a real window's frame can be looked at and probed.
//   xwd_to_png IN.xwd OUT.png
// Takes true-colour dumps of 24 or 32 bits a pixel in either byte order; exits 1 on anything
// else or a file cut short.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"

namespace {

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The value of a channel under `mask`, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    const uint32_t max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255u / max);
}

int Fail(const char* why) {
    std::fprintf(stderr, "xwd_to_png: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xwd_to_png IN.xwd OUT.png\n");
        return 2;
    }
    engine::Log::SetEchoEnabled(false);
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 100) return Fail("not a window dump");
    // The header's 25 fields are written most significant byte first.
    auto field = [&](int i) { return Big32(b, static_cast<size_t>(i) * 4); };
    const uint32_t headerSize = field(0), version = field(1), format = field(2), width = field(4),
                   height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16),
                   colours = field(19);
    if (version != 7 || format != 2) return Fail("only version 7 dumps of whole pixels are read");
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return Fail("only 24 or 32 bits a pixel are read");
    if (width == 0 || height == 0 || width > 8192 || height > 8192)
        return Fail("the size is out of range");
    const size_t pixelsAt = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
    const size_t bytesPer = bitsPerPixel / 8;
    if (bytesPerLine < width * bytesPer ||
        b.size() < pixelsAt + static_cast<size_t>(bytesPerLine) * height)
        return Fail("the file is cut short");

    engine::Image image(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = b.data() + pixelsAt + static_cast<size_t>(y) * bytesPerLine;
        engine::Color32* out =
            image.Row(static_cast<int>(height - 1 - y));  // images keep the bottom row first
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + x * bytesPer;
            uint32_t v = 0;
            for (size_t k = 0; k < bytesPer; ++k)
                v |= uint32_t(byteOrder == 0 ? p[k] : p[bytesPer - 1 - k]) << (8 * k);
            out[x] = {Channel(v, redMask), Channel(v, greenMask), Channel(v, blueMask), 255};
        }
    }
    return engine::PngCodec::EncodeFile(image, argv[2], false)
               ? 0
               : Fail("the PNG could not be written");
}
