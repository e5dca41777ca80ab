/*
 * Reads, writes, shrinks and composites RGBA8 images on top of libspng. Both readers go through
 * OpenDecoder, which hands them an open file and a decoder bound to it; the writer sets up its own
 * encoder and puts a finished temporary file in place of the target. File functions report failure
 * as false with a text from Fail, while the two pixel functions work purely in memory.
 */
#include "common/png_io.h"

#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace joytools {
namespace {

struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(FILE* f) const { std::fclose(f); }
};
using CtxPtr = std::unique_ptr<spng_ctx, CtxDeleter>;
using FilePtr = std::unique_ptr<FILE, FileCloser>;

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// The caller owns both handles and declares the file before the context, so the context, which
// reads through that FILE, is destroyed first.
bool OpenDecoder(const std::string& path, FilePtr& file, CtxPtr& ctx, std::string* error) {
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) return Fail(error, "cannot open " + path);
    ctx.reset(spng_ctx_new(0));
    if (!ctx) return Fail(error, "out of memory");
    // Pages are at most a few megapixels; the limit stops a broken header asking for gigabytes.
    spng_set_image_limits(ctx.get(), 16384, 16384);
    int rc = spng_set_png_file(ctx.get(), file.get());
    if (rc != 0) return Fail(error, path + ": " + spng_strerror(rc));
    return true;
}

}  // namespace

bool ReadPngSize(const std::string& path, int& width, int& height, std::string* error) {
    FilePtr file;
    CtxPtr ctx;
    if (!OpenDecoder(path, file, ctx, error)) return false;
    spng_ihdr ihdr{};
    int rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc != 0) return Fail(error, path + ": " + spng_strerror(rc));
    width = int(ihdr.width);
    height = int(ihdr.height);
    return true;
}

bool ReadPng(const std::string& path, Image& out, std::string* error) {
    FilePtr file;
    CtxPtr ctx;
    if (!OpenDecoder(path, file, ctx, error)) return false;
    spng_ihdr ihdr{};
    int rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc != 0) return Fail(error, path + ": " + spng_strerror(rc));
    size_t size = 0;
    rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    if (rc != 0) return Fail(error, path + ": " + spng_strerror(rc));
    Image image(int(ihdr.width), int(ihdr.height));
    // Whatever the source format, the output is four bytes a pixel, so the buffer and libspng's
    // size must agree before anything is decoded into it.
    if (size != image.pixels.size() * 4) return Fail(error, path + ": unexpected decoded size");
    // SPNG_DECODE_TRNS applies a tRNS chunk's transparency; without it such pixels would come out
    // opaque.
    rc = spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (rc != 0) return Fail(error, path + ": " + spng_strerror(rc));
    // Moved only after success, so a failed read leaves the caller's image as it was.
    out = std::move(image);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    if (image.Empty()) return Fail(error, "refusing to write an empty image to " + path);
    // Write beside the target and rename, so an interrupted build never leaves half a PNG
    // that a later incremental build would take as up to date.
    std::string temp = path + ".part";
    {
        // This block ends before the rename so that the context is freed and the file flushed and
        // closed first.
        FilePtr file(std::fopen(temp.c_str(), "wb"));
        if (!file) return Fail(error, "cannot create " + temp);
        CtxPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
        if (!ctx) return Fail(error, "out of memory");
        spng_set_png_file(ctx.get(), file.get());
        spng_ihdr ihdr{};
        ihdr.width = uint32_t(image.width);
        ihdr.height = uint32_t(image.height);
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        spng_set_ihdr(ctx.get(), &ihdr);
        int rc = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size() * 4,
                                   SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        if (rc != 0) {
            std::remove(temp.c_str());
            return Fail(error, path + ": " + spng_strerror(rc));
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return Fail(error, "cannot rename " + temp);
    }
    return true;
}

Image Downscale(const Image& src, int width, int height) {
    Image dst(width, height);
    if (src.Empty() || width <= 0 || height <= 0) return dst;
    // Each target pixel covers a box of the source, and a source pixel counts by the part of it
    // inside the box. From 5 columns to 2, sx is 2.5: target 0 takes columns 0 and 1 whole and
    // half of 2, target 1 the other half of 2 and columns 3 and 4.
    const double sx = double(src.width) / width;
    const double sy = double(src.height) / height;
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double r = 0, g = 0, b = 0, a = 0, total = 0;
            // The min keeps rounding in y1 from reaching one row past the image.
            for (int iy = int(y0); iy < std::min(int(std::ceil(y1)), src.height); ++iy) {
                const double wy = std::min(y1, iy + 1.0) - std::max(y0, double(iy));
                for (int ix = int(x0); ix < std::min(int(std::ceil(x1)), src.width); ++ix) {
                    const double w = wy * (std::min(x1, ix + 1.0) - std::max(x0, double(ix)));
                    const Rgba& p = src.At(ix, iy);
                    const double pa = p.a / 255.0 * w;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    total += w;
                }
            }
            Rgba& out = dst.At(x, y);
            // Dividing by the summed alpha undoes the premultiplying; a box with no alpha keeps
            // the zero colour of a new pixel.
            if (a > 0) {
                out.r = uint8_t(std::lround(std::clamp(r / a, 0.0, 255.0)));
                out.g = uint8_t(std::lround(std::clamp(g / a, 0.0, 255.0)));
                out.b = uint8_t(std::lround(std::clamp(b / a, 0.0, 255.0)));
            }
            out.a =
                uint8_t(std::lround(std::clamp(total > 0 ? a / total * 255.0 : 0.0, 0.0, 255.0)));
        }
    }
    return dst;
}

void DrawOver(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= dst.width) continue;
            const Rgba& s = src.At(x, y);
            // Skipping clear pixels also keeps oa above zero for the division in mix.
            if (s.a == 0) continue;
            Rgba& d = dst.At(dx, dy);
            const float sa = s.a / 255.0f, da = d.a / 255.0f;
            // Black at alpha 128 over opaque white gives oa = 1 and each channel 255 * (1 - 128 /
            // 255) = 127.
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t dc) {
                return uint8_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
            };
            d = Rgba{mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), uint8_t(std::lround(oa * 255))};
        }
    }
}

}  // namespace joytools
