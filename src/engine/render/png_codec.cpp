/*
 * Turns PNG bytes into bottom-first RGBA images and back through libspng, and reads text chunks
 * without decoding the picture. Decode checks the header's claims against a size limit and the
 * length of the input before it takes memory for pixels, then reads row by row and flips the
 * result. Encode flips the other way and packs rows to match the header it has set. Each call
 * makes its own decoder or encoder, so calls share no state here; failures come back as an empty
 * optional, an empty vector or string, or false.
 */
#include "engine/render/png_codec.h"

#include <spng.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

// Frees the context on every return path, so the many early exits below need no cleanup of their
// own.
struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

// A refusal goes to `whyNot` when the caller takes it, else to the log.
void Refuse(std::string* whyNot, std::string_view name, const std::string& reason) {
    if (whyNot)
        *whyNot = reason;
    else
        Log::Error("PNG: " + reason + " (" + std::string(name) + ")");
}

// Deflate packs at most 1032 bytes into one, so a file smaller than its samples / 1032 cannot
// hold the picture its header claims.
bool CouldHoldPixels(const spng_ihdr& ihdr, size_t fileSize) {
    // Samples per pixel. Palette images store one index per pixel, so they count as one channel
    // although they decode to four.
    int channels = 1;
    switch (ihdr.color_type) {
        case SPNG_COLOR_TYPE_TRUECOLOR:
            channels = 3;
            break;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
            channels = 2;
            break;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
            channels = 4;
            break;
        default:
            break;  // grey and palette
    }
    // The cast comes first so that the whole product is worked out in 64 bits.
    const uint64_t sampleBits =
        static_cast<uint64_t>(ihdr.width) * ihdr.height * channels * ihdr.bit_depth;
    constexpr uint64_t kMaxDeflateRatio = 1032;
    // For example, 1000 x 1000 RGBA at 8 bits is 4,000,000 bytes of samples, so a file of 3875
    // bytes (at most 3,999,000 unpacked) is refused and one of 3876 passes.
    return sampleBits / 8 <= static_cast<uint64_t>(fileSize) * kMaxDeflateRatio;
}

}  // namespace

std::optional<Image> PngCodec::Decode(std::span<const uint8_t> bytes, std::string_view name,
                                      std::string* whyNot) {
    auto LogCorrupt = [whyNot](std::string_view n) {
        Refuse(whyNot, n, "corrupt or truncated data");
    };
    if (bytes.empty()) {
        LogCorrupt(name);
        return std::nullopt;
    }
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx) {
        Refuse(whyNot, name, "could not create a decoder");
        return std::nullopt;
    }
    // Ancillary chunks (text, profiles) are not ours to keep; cap them so a hostile file
    // cannot make the decoder hold much memory for them.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Fuzz builds only: with checksums checked, almost every changed input would be refused
    // before the decoder proper sees it.
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
#endif
    if (spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0) {
        LogCorrupt(name);
        return std::nullopt;
    }
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) {
        LogCorrupt(name);
        return std::nullopt;
    }
    // Tested before anything is sized from the header, so the products below stay bounded by the
    // limit.
    if (ihdr.width > static_cast<uint32_t>(kMaxDimension) ||
        ihdr.height > static_cast<uint32_t>(kMaxDimension)) {
        Refuse(whyNot, name,
               "image too large (" + std::to_string(ihdr.width) + " x " +
                   std::to_string(ihdr.height) + ", limit " + std::to_string(kMaxDimension) + ")");
        return std::nullopt;
    }
    size_t size = 0;
    // The row loop writes width * 4 bytes for each row, so the decoder's own idea of the size has
    // to agree with that layout.
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0 ||
        size != static_cast<size_t>(ihdr.width) * ihdr.height * 4) {
        LogCorrupt(name);
        return std::nullopt;
    }
    if (!CouldHoldPixels(ihdr, bytes.size())) {
        LogCorrupt(name);
        return std::nullopt;
    }
    // Rows are decoded one at a time into a buffer that grows with them, so a file that claims
    // a large picture but lacks its data fails before much memory is taken.
    const size_t width = ihdr.width, height = ihdr.height;
    std::vector<Color32> pixels;  // top row first while decoding
    // With no output buffer and the progressive flag this only prepares decoding; the pixels come
    // from spng_decode_row. The TRNS flag turns a transparency chunk into alpha.
    if (spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) {
        LogCorrupt(name);
        return std::nullopt;
    }
    int err = 0;
    // Interlaced files visit rows out of order and more than once, so the place to write comes
    // from row_num, not from a counter, and the buffer never shrinks.
    for (;;) {
        spng_row_info row{};
        if ((err = spng_get_row_info(ctx.get(), &row)) != 0) break;
        const size_t needed = (static_cast<size_t>(row.row_num) + 1) * width;
        if (pixels.size() < needed) {
            // Capacity doubles but stops at the full picture: at 100 x 10 pixels it goes 100, 200,
            // 400, 800 and then 1000, not 1600.
            if (pixels.capacity() < needed)
                pixels.reserve(std::min(width * height, std::max(needed, 2 * pixels.capacity())));
            pixels.resize(needed);
        }
        err = spng_decode_row(ctx.get(), pixels.data() + row.row_num * width, width * 4);
        if (err != 0) break;
    }
    // SPNG_EOI is the normal end of the image, and the last row also reports it. Any other code
    // means the data stopped or broke early, and the partly filled picture is dropped.
    if (err != SPNG_EOI || pixels.size() != width * height) {
        LogCorrupt(name);
        return std::nullopt;
    }
    // The engine's images are bottom row first.
    for (size_t y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + y * width, pixels.begin() + (y + 1) * width,
                         pixels.begin() + (height - 1 - y) * width);
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels = std::move(pixels);
    return image;
}

// Passes no `whyNot`, so a refusal is logged, with the file name but not its folder.
std::optional<Image> PngCodec::DecodeFile(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("PNG: could not read file (" + path.string() + ")");
        return std::nullopt;
    }
    return Decode(*bytes, path.filename().string());
}

std::vector<uint8_t> PngCodec::Encode(const Image& image, bool withAlpha, int compressionLevel,
                                      const std::vector<TextChunk>& text) {
    // The size test matters as much as the empty one: the copy loop reads whole rows through
    // Row(), which checks no bounds.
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
    // A negative level leaves the library's default in place; a level above 9 is taken as 9.
    if (compressionLevel >= 0)
        spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, std::min(compressionLevel, 9));
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (int err = spng_set_ihdr(ctx.get(), &ihdr); err != 0) {
        Log::Error(std::string("PNG: could not encode (") + spng_strerror(err) + ")");
        return {};
    }
    // The entries start zeroed and a keyword must be shorter than its array, so a zero byte is
    // left after the copied characters to end the string.
    std::vector<spng_text> chunks(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].keyword.empty() || text[i].keyword.size() >= sizeof(chunks[i].keyword)) {
            Log::Error("PNG: could not encode (text keyword of " +
                       std::to_string(text[i].keyword.size()) + " characters)");
            return {};
        }
        std::memcpy(chunks[i].keyword, text[i].keyword.data(), text[i].keyword.size());
        chunks[i].type = SPNG_TEXT;
        chunks[i].length = text[i].text.size();
        // The chunk borrows the caller's string instead of copying it; `text` outlives the
        // context, which is gone when this function returns.
        chunks[i].text = const_cast<char*>(text[i].text.c_str());
    }
    if (!chunks.empty()) {
        if (int err = spng_set_text(ctx.get(), chunks.data(), static_cast<uint32_t>(chunks.size()));
            err != 0) {
            Log::Error(std::string("PNG: could not encode (") + spng_strerror(err) + ")");
            return {};
        }
    }
    // PNG rows are top first.
    const int channels = withAlpha ? 4 : 3;
    // Rows are packed without padding: 3 pixels take 12 bytes with alpha and 9 without. The
    // channel count must agree with the colour type set in the header, because SPNG_FMT_PNG below
    // hands the rows over in the file's own format.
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
    if (int err = spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG,
                                    SPNG_ENCODE_FINALIZE);
        err != 0) {
        Log::Error(std::string("PNG: could not encode (") + spng_strerror(err) + ")");
        return {};
    }
    size_t len = 0;
    int err = 0;
    // The finished buffer now belongs to this function and must be released with free(), on the
    // failure path too, where a null pointer is harmless.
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

// Returns the first chunk whose keyword matches exactly. No match, unreadable data and a chunk
// with empty text all give an empty string, so callers cannot tell them apart.
std::string PngCodec::ReadText(std::span<const uint8_t> bytes, std::string_view keyword) {
    if (bytes.empty()) return {};
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx) return {};
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0) return {};
    // The chunks before the picture data only: text written by this codec comes first.
    if (spng_decode_chunks(ctx.get()) != 0) return {};
    uint32_t count = 0;
    // The first call, without an array, only asks for the count; the second fills an array of that
    // size.
    if (spng_get_text(ctx.get(), nullptr, &count) != 0 || count == 0) return {};
    std::vector<spng_text> chunks(count);
    if (spng_get_text(ctx.get(), chunks.data(), &count) != 0) return {};
    for (uint32_t i = 0; i < count; ++i)
        if (std::string_view(chunks[i].keyword) == keyword && chunks[i].text)
            return std::string(chunks[i].text, chunks[i].length);
    return {};
}

bool PngCodec::EncodeFile(const Image& image, const std::filesystem::path& path, bool withAlpha) {
    std::vector<uint8_t> bytes = Encode(image, withAlpha);
    // Stops before touching the path, so a failed encode leaves a file already there as it was.
    if (bytes.empty()) return false;
    return WriteFileAtomic(path, bytes);
}

}  // namespace engine
