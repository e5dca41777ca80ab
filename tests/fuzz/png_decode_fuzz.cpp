// PNG decoding of untrusted bytes (pictures of the data folder, saved icons).
#include <cstdint>
#include <span>

#include "engine/render/png_codec.h"
#include "fuzz_support.h"

using engine::PngCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    auto image = PngCodec::Decode(std::span<const uint8_t>(data, size), "fuzz");
    if (!image) return 0;
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->width <= PngCodec::kMaxDimension && image->height <= PngCodec::kMaxDimension);
    FUZZ_CHECK(image->pixels.size() == static_cast<size_t>(image->width) * image->height);
    // Whatever decodes writes back and reads again as the same pixels.
    if (image->pixels.size() <= 64 * 1024) {
        auto bytes = PngCodec::Encode(*image);
        FUZZ_CHECK(!bytes.empty());
        auto again = PngCodec::Decode(bytes, "fuzz round trip");
        FUZZ_CHECK(again && *again == *image);
    }
    return 0;
}
