// For the end-to-end scripts: prints a PNG's size and the colours of the pixels asked for.
//   png_probe FILE [X Y]...   X, Y from the top left corner, as a picture viewer shows it
// Prints "W H", then "R G B A" per point; exits 1 when the file is no readable PNG or a
// point lies outside it.
//   png_probe --crc32 FILE    prints the CRC-32 of any file's bytes (as the app logs it)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/storage/checksum.h"
#include "engine/storage/file_io.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--crc32") == 0) {
        const auto bytes = engine::ReadFileBytes(argv[2]);
        if (!bytes) {
            std::fprintf(stderr, "png_probe: cannot read %s\n", argv[2]);
            return 1;
        }
        std::printf("%s\n", engine::Crc32Hex(*bytes).c_str());
        return 0;
    }
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: png_probe FILE [X Y]...\n");
        return 2;
    }
    engine::Log::SetEchoEnabled(false);
    const auto image = engine::PngCodec::DecodeFile(argv[1]);
    if (!image) {
        std::fprintf(stderr, "png_probe: %s is no readable PNG\n", argv[1]);
        return 1;
    }
    std::printf("%d %d\n", image->width, image->height);
    for (int i = 2; i + 1 < argc; i += 2) {
        const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
            std::fprintf(stderr, "png_probe: %d,%d is outside the picture\n", x, y);
            return 1;
        }
        const auto p = image->At(x, image->height - 1 - y);  // rows are stored bottom first
        std::printf("%d %d %d %d\n", p.r, p.g, p.b, p.a);
    }
    return 0;
}
