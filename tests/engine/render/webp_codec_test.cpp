// WebP: animations written frame by frame read back exactly (every frame, their times, the
// finished last frame alone), and bad data is refused with a reason.
#include "engine/render/webp_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/log.h"

namespace {

using namespace engine;

// A picture with noise in one corner, like a stroke on a page, over a flat sheet.
Image Sheet(int w, int h, int strokes, uint32_t seed) {
    Image image(w, h, {255, 255, 255, 255});
    // The fixed seed gives the same noise on each run. Two sheets with the same size and seed also
    // share their first strokes: Sheet(61, 37, 2, 7) is Sheet(61, 37, 1, 7) with one more block on
    // top, the small change from frame to frame that an animation has. Even strokes get random
    // alpha, odd ones are opaque, so exact comparison covers see-through pixels too.
    std::mt19937 rng(seed);
    for (int s = 0; s < strokes; ++s)
        for (int y = 0; y < h / 3; ++y)
            for (int x = 0; x < w / 3; ++x)
                image.At((x + s * 7) % w, (y + s * 5) % h) = {
                    static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                    static_cast<uint8_t>(rng()), static_cast<uint8_t>(s % 2 ? 255 : rng())};
    return image;
}

TEST(WebpCodec, AnAnimationReadsBackFrameForFrame) {
    // A count of 1 is the edge case: the writer accepts it, but the result must probe as a still
    // picture, not as an animation.
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        std::vector<Image> frames;
        WebpCodec::AnimationWriter writer(61, 37);
        for (int i = 0; i < count; ++i) {
            frames.push_back(Sheet(61, 37, i, 7));
            ASSERT_TRUE(writer.Add(frames.back(), i * 100)) << writer.Error();
        }
        // The end time lies past the start of the last frame: with count 2 the frames start at 0
        // and 100 and the animation ends at 600.
        const std::vector<uint8_t> bytes = writer.Finish(count * 100 + 400, "<x:xmpmeta/>");
        ASSERT_FALSE(bytes.empty()) << writer.Error();

        const auto info = WebpCodec::Probe(bytes);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->width, 61);
        EXPECT_EQ(info->height, 37);
        EXPECT_EQ(info->frames, count);
        EXPECT_EQ(info->animated, count > 1);
        EXPECT_EQ(WebpCodec::Xmp(bytes), "<x:xmpmeta/>");

        std::vector<int> starts;
        std::vector<Image> read;
        ASSERT_TRUE(WebpCodec::DecodeFrames(bytes, [&](const Image& frame, int start) {
            read.push_back(frame);
            starts.push_back(start);
            return true;
        }));
        // This has to stop the test on a mismatch, because the loop below indexes read and starts
        // up to count.
        ASSERT_EQ(read.size(), frames.size());
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(read[i], frames[i]) << "frame " << i;
            EXPECT_EQ(starts[i], i * 100);
        }
        const auto last = WebpCodec::DecodeLast(bytes);
        ASSERT_TRUE(last);
        EXPECT_EQ(*last, frames.back());
    }
}

TEST(WebpCodec, TheWriterRefusesWhatItCannotWrite) {
    WebpCodec::AnimationWriter writer(8, 8);
    EXPECT_TRUE(writer.Add(Image(8, 8, {1, 2, 3, 255}), 0));
    // Times must grow strictly, so a second frame at 0 is refused although its size and pixels are
    // fine.
    EXPECT_FALSE(writer.Add(Image(8, 8, {1, 2, 3, 255}), 0));
    EXPECT_EQ(writer.Error(), "frame times must grow");
    WebpCodec::AnimationWriter other(8, 8);
    EXPECT_FALSE(other.Add(Image(9, 8), 0));
    EXPECT_EQ(other.Error(), "a frame of another size");
    WebpCodec::AnimationWriter empty(8, 8);
    // Empty bytes are how Finish tells of a failure; Error then holds the reason.
    EXPECT_TRUE(empty.Finish(100).empty());
    EXPECT_EQ(empty.Error(), "no frames");
    WebpCodec::AnimationWriter huge(9000, 8);
    EXPECT_FALSE(huge.Add(Image(9000, 8), 0));
}

TEST(WebpCodec, RefusesBadDataWithAReason) {
    WebpCodec::AnimationWriter writer(16, 16);
    writer.Add(Sheet(16, 16, 0, 1), 0);
    writer.Add(Sheet(16, 16, 2, 1), 50);
    const std::vector<uint8_t> good = writer.Finish(100);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // The same animation on a canvas that claims 9000 pixels across (its frames still fit).
    std::vector<uint8_t> wide = good;
    const auto vp8x =
        std::search(wide.begin(), wide.end(), std::begin("VP8X"), std::end("VP8X") - 1);
    ASSERT_NE(vp8x, wide.end());
    // In a VP8X chunk the canvas width follows 4 bytes of name, 4 of size and 4 of flags and
    // reserved space, hence 12. It is stored as the width less one.
    const size_t at = static_cast<size_t>(vp8x - wide.begin()) + 12;  // canvas width - 1
    const uint32_t w = 9000 - 1;
    // The field is 24 bits, lowest byte first: 8999 is 0x2327, so the bytes become 0x27, 0x23,
    // 0x00.
    for (int i = 0; i < 3; ++i) wide[at + i] = static_cast<uint8_t>(w >> (8 * i));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "corrupt or truncated data"},
        {"garbage", std::vector<uint8_t>(64, 0x42), "corrupt or truncated data"},
        {"truncated", truncated, "corrupt or truncated data"},
        {"wide", wide, "image too large (9000 x 16, limit 8192)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whyNot;
        // A caller that passes whyNot gets the reason there and nothing is logged. Without it, as
        // in the second call, the reason goes to the log together with the name.
        LogCapture quiet;
        EXPECT_FALSE(WebpCodec::DecodeLast(c.bytes, c.name, &whyNot));
        EXPECT_EQ(whyNot, c.reason);
        EXPECT_TRUE(quiet.Lines().empty());
        LogCapture log;
        EXPECT_FALSE(WebpCodec::DecodeLast(c.bytes, c.name));
        EXPECT_TRUE(log.Contains(std::string("WebP: ") + c.reason + " (" + c.name + ")"));
    }
}

}  // namespace
