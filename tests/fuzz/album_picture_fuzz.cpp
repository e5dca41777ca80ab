// A picture of the album as the gallery reads it (the user's files: PNG or WebP, still or
// animated): its finished picture, its frames, its metadata and the app's mark.
#include <cstdint>
#include <span>

#include "engine/render/png_codec.h"
#include "engine/render/webp_codec.h"
#include "engine/services/gallery.h"
#include "fuzz_support.h"

using engine::Image;
using engine::WebpCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    const std::span<const uint8_t> bytes(data, size);
    engine::Gallery::IsMadeByApp(bytes);
    engine::PngCodec::ReadText(bytes, "Software");
    std::string whyNot;
    const auto info = WebpCodec::Probe(bytes, &whyNot);
    const auto last = WebpCodec::DecodeLast(bytes, "fuzz", &whyNot);
    if (last) {
        FUZZ_CHECK(last->width > 0 && last->height > 0);
        FUZZ_CHECK(last->width <= WebpCodec::kMaxDimension &&
                   last->height <= WebpCodec::kMaxDimension);
        FUZZ_CHECK(last->pixels.size() == static_cast<size_t>(last->width) * last->height);
        FUZZ_CHECK(info && info->width == last->width && info->height == last->height);
    }
    // Frames of a small picture only: each is the whole canvas.
    if (info && static_cast<int64_t>(info->width) * info->height <= 256 * 256) {
        int frames = 0;
        WebpCodec::DecodeFrames(
            bytes,
            [&](const Image& frame, int) {
                FUZZ_CHECK(frame.width == info->width && frame.height == info->height);
                return ++frames < 64;
            },
            "fuzz", &whyNot);
    }
    return 0;
}
