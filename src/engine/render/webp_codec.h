#pragma once
// WebP reading and writing for the engine's images (bottom row first, RGBA8).
//
// Writing: an animation built frame by frame with libwebp's animation encoder, which stores
// each frame as the rectangle that changed since the one before. Frames are lossless, so every
// frame decodes to exactly the pixels it was given; the last frame is added as a whole picture
// of its own, so a reader that wants only the finished picture decodes one frame.
//
// Reading: a still picture, or the last frame of an animation (its finished picture), and the
// frames of an animation one by one. Pictures wider or taller than kMaxDimension are refused
// from the header. A reader given `whyNot` puts the reason for a refusal there and logs
// nothing; without it the refusal is logged as an error "WebP: <reason> (<name>)".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class WebpCodec {
  public:
    static constexpr int kMaxDimension = 8192;

    struct Info {
        int width = 0, height = 0;
        int frames = 1;
        bool animated = false;
    };
    // The header's figures; nothing when the bytes are not a WebP file this reader takes.
    static std::optional<Info> Probe(std::span<const uint8_t> bytes, std::string* whyNot = nullptr);

    // The picture of a still file, or the last frame of an animation as it shows on screen.
    static std::optional<Image> DecodeLast(std::span<const uint8_t> bytes,
                                           std::string_view name = "memory",
                                           std::string* whyNot = nullptr);

    // Every frame of an animation (a still file is one frame at 0 ms), in order, as it shows on
    // screen, with the time it starts at; `frame` returns false to stop early. False when the
    // file cannot be read (nothing or only some frames were handed out).
    static bool DecodeFrames(std::span<const uint8_t> bytes,
                             const std::function<bool(const Image& frame, int startMs)>& frame,
                             std::string_view name = "memory", std::string* whyNot = nullptr);

    // The XMP metadata of a file (empty when there is none).
    static std::string Xmp(std::span<const uint8_t> bytes);

    // An animation of width x height: Add each frame with the time it starts at (strictly
    // growing), then Finish. Encoding happens in Add, so a long animation is made off the main
    // thread. Frames of another size are refused.
    class AnimationWriter {
      public:
        AnimationWriter(int width, int height);
        ~AnimationWriter();
        AnimationWriter(const AnimationWriter&) = delete;
        AnimationWriter& operator=(const AnimationWriter&) = delete;

        bool Add(const Image& frame, int startMs);
        // The file's bytes: the last frame added shows until `endMs`; `xmp` (when given) goes in
        // as the file's XMP metadata. Empty on failure, with the reason in Error().
        std::vector<uint8_t> Finish(int endMs, std::string_view xmp = {});
        int Frames() const { return frames; }
        const std::string& Error() const { return error; }

      private:
        struct State;
        std::unique_ptr<State> state;
        int width, height;
        int frames = 0;
        int lastStart = -1;
        std::string error;
    };
};

}  // namespace engine
