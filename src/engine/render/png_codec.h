#pragma once
// PNG reading and writing for the engine's images.
// Decoding accepts 8- and 16-bit grey, grey+alpha, RGB, RGBA and palette images and always
// yields RGBA8 rows flipped to bottom row first. Images wider or taller than kMaxDimension, and
// files too small to hold the pixels their header claims, are refused from the header alone,
// before any pixel memory is taken; otherwise the pixel memory grows with the rows decoded, so
// a damaged file costs memory in proportion to its data. Every refusal logs an error and
// returns nothing:
//   "PNG: corrupt or truncated data (<name>)"
//   "PNG: image too large (<w> x <h>, limit 8192) (<name>)"
//   "PNG: could not read file (<path>)"
// A caller that passes `whyNot` gets the reason there ("corrupt or truncated data", "image too
// large (...)") and nothing is logged: outside pictures the app only shows (the album's) are not
// the app's own errors.
// Encoding writes 8-bit RGBA, or RGB when alpha is not wanted (the alpha channel is dropped,
// not composited), with the text chunks given (keyword and Latin-1 text, as tEXt).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class PngCodec {
  public:
    static constexpr int kMaxDimension = 8192;

    // `name` only labels log lines (a file name, an asset name).
    static std::optional<Image> Decode(std::span<const uint8_t> bytes,
                                       std::string_view name = "memory",
                                       std::string* whyNot = nullptr);
    static std::optional<Image> DecodeFile(const std::filesystem::path& path);

    // Empty on failure (an empty image, or the encoder failing), with "PNG: could not encode
    // (<reason>)" logged. `compressionLevel` is zlib's, 0 (none) to 9 (smallest); -1 its
    // default (6). Level 1 is several times faster for pictures written often (icons).
    struct TextChunk {
        std::string keyword;  // 1 to 79 characters
        std::string text;
    };
    static std::vector<uint8_t> Encode(const Image& image, bool withAlpha = true,
                                       int compressionLevel = -1,
                                       const std::vector<TextChunk>& text = {});
    // The text of the first tEXt chunk with this keyword before the picture data; empty when
    // there is none or the bytes are no PNG.
    static std::string ReadText(std::span<const uint8_t> bytes, std::string_view keyword);
    // Writes atomically (the old file stays if writing fails). False on failure, logged.
    static bool EncodeFile(const Image& image, const std::filesystem::path& path,
                           bool withAlpha = true);
};

}  // namespace engine
