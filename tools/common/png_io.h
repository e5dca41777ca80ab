#pragma once
// PNG reading and writing for the build-time content tools and the content tests.
// Images here are RGBA8, straight alpha, top row first (the order of the PNG file itself);
// the engine's bottom-row-first convention does not apply to the tools.
#include <cstdint>
#include <string>
#include <vector>

namespace joytools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, row by row from the top

    Image() = default;
    Image(int w, int h, Rgba fill = {})
        : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    Rgba& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgba& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Returns false and fills `error` when the file is missing or not a PNG.
bool ReadPng(const std::string& path, Image& out, std::string* error = nullptr);
// Reads only the header's size; cheaper than decoding.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string* error = nullptr);
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

// Area-averaging downscale (premultiplied, so transparent pixels do not darken edges).
Image Downscale(const Image& src, int width, int height);
// Straight-alpha "over" of src onto dst at (x, y); pixels outside dst are skipped.
void DrawOver(Image& dst, const Image& src, int x, int y);

}  // namespace joytools
