#include "engine/render/png_codec.h"

#include <algorithm>

#include <spng.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

void LogCorrupt(std::string_view name) { Log::Error("PNG: corrupt or truncated data (" + std::string(name) + ")"); }

}  // namespace

std::optional<Image> PngCodec::Decode(std::span<const uint8_t> bytes, std::string_view name) {
    if (bytes.empty()) {
        LogCorrupt(name);
        return std::nullopt;
    }
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx) {
        Log::Error("PNG: could not create a decoder (" + std::string(name) + ")");
        return std::nullopt;
    }
    // Ancillary chunks (text, profiles) are not ours to keep; cap them so a hostile file
    // cannot make the decoder hold much memory for them.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0) {
        LogCorrupt(name);
        return std::nullopt;
    }
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) {
        LogCorrupt(name);
        return std::nullopt;
    }
    if (ihdr.width > static_cast<uint32_t>(kMaxDimension) || ihdr.height > static_cast<uint32_t>(kMaxDimension)) {
        Log::Error("PNG: image too large (" + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                   ", limit " + std::to_string(kMaxDimension) + ") (" + std::string(name) + ")");
        return std::nullopt;
    }
    size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0 ||
        size != static_cast<size_t>(ihdr.width) * ihdr.height * 4) {
        LogCorrupt(name);
        return std::nullopt;
    }
    Image top(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
    if (spng_decode_image(ctx.get(), top.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
        LogCorrupt(name);
        return std::nullopt;
    }
    // Bottom row first, flipped in place: a second picture-sized buffer would double the
    // memory a large picture needs while it is read.
    for (int y = 0, last = top.height - 1; y < last; ++y, --last)
        std::swap_ranges(top.Row(y), top.Row(y) + top.width, top.Row(last));
    return top;
}

std::optional<Image> PngCodec::DecodeFile(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("PNG: could not read file (" + path.string() + ")");
        return std::nullopt;
    }
    return Decode(*bytes, path.filename().string());
}

std::vector<uint8_t> PngCodec::Encode(const Image& image, bool withAlpha) {
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        Log::Error("PNG: could not encode (empty image)");
        return {};
    }
    SpngPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        Log::Error("PNG: could not encode (no encoder)");
        return {};
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (int err = spng_set_ihdr(ctx.get(), &ihdr); err != 0) {
        Log::Error(std::string("PNG: could not encode (") + spng_strerror(err) + ")");
        return {};
    }
    // PNG rows are top first.
    const int channels = withAlpha ? 4 : 3;
    const size_t stride = static_cast<size_t>(image.width) * channels;
    std::vector<uint8_t> rows(stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        const Color32* src = image.Row(image.height - 1 - y);
        uint8_t* dst = rows.data() + stride * y;
        if (withAlpha) {
            std::memcpy(dst, src, stride);
        } else {
            for (int x = 0; x < image.width; ++x) {
                dst[3 * x] = src[x].r;
                dst[3 * x + 1] = src[x].g;
                dst[3 * x + 2] = src[x].b;
            }
        }
    }
    if (int err = spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        err != 0) {
        Log::Error(std::string("PNG: could not encode (") + spng_strerror(err) + ")");
        return {};
    }
    size_t len = 0;
    int err = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &len, &err);
    if (!buffer || err != 0) {
        free(buffer);
        Log::Error(std::string("PNG: could not encode (") + spng_strerror(err) + ")");
        return {};
    }
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + len);
    free(buffer);
    return out;
}

bool PngCodec::EncodeFile(const Image& image, const std::filesystem::path& path, bool withAlpha) {
    std::vector<uint8_t> bytes = Encode(image, withAlpha);
    if (bytes.empty()) return false;
    return WriteFileAtomic(path, bytes);
}

}  // namespace engine
