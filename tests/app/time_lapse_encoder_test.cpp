// The time-lapse's encoder on the workers: every frame handed in goes into the picture in
// order, a full queue drops a frame instead of waiting, and an encoder let go never waits.
#include "app/time_lapse_encoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/render/webp_codec.h"
#include "support/held_workers.h"

namespace {

using engine::Color32;
using engine::Image;

const Color32 kColours[] = {{250, 250, 250, 255},
                            {200, 40, 40, 255},
                            {40, 160, 40, 255},
                            {40, 40, 200, 255},
                            {230, 200, 30, 255}};

TEST(TimeLapseEncoder, EncodesEveryFrameInOrderOnTheWorkers) {
    enginetest::DrainWorkers();
    const int threads = enginetest::ThreadsOfThisProcess();
    TimeLapseEncoder encoder(48, 32);
    int ms = 0;
    for (const Color32& c : kColours) {
        ASSERT_TRUE(encoder.Add(Image(48, 32, c), ms, true));
        ms += 100;
    }
    EXPECT_EQ(enginetest::ThreadsOfThisProcess(), threads) << "no thread of its own";
    encoder.Finish(ms + 500);
    EXPECT_FALSE(encoder.Add(Image(48, 32), ms + 600, true)) << "finished: no more frames";
    for (int i = 0; i < 5000 && !encoder.Done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(encoder.Done());
    EXPECT_EQ(encoder.Frames(), 5);
    const auto info = engine::WebpCodec::Probe(encoder.Bytes());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->animated);
    EXPECT_EQ(info->frames, 5);
    EXPECT_EQ(info->width, 48);
    const auto last = engine::WebpCodec::DecodeLast(encoder.Bytes(), "lapse.webp", nullptr);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->At(10, 10).b, kColours[4].b, 8);
    EXPECT_NEAR(last->At(10, 10).r, kColours[4].r, 8);
}

TEST(TimeLapseEncoder, AFullQueueDropsAFrameAndLettingGoNeverWaits) {
    {
        enginetest::HeldWorkers held;
        auto encoder = std::make_unique<TimeLapseEncoder>(48, 32);
        for (size_t i = 0; i < TimeLapseEncoder::kQueued; ++i)
            EXPECT_TRUE(encoder->Add(Image(48, 32), static_cast<int>(i) * 100));
        EXPECT_FALSE(encoder->Add(Image(48, 32), 1000)) << "full: dropped, not waited for";
        encoder.reset();  // a wait for the held workers would never end
    }
    {
        TimeLapseEncoder encoder(48, 32);  // let go while its frames are being encoded
        for (int i = 0; i < 3; ++i) encoder.Add(Image(48, 32, kColours[i]), i * 100);
        encoder.Finish(400);
    }
    enginetest::DrainWorkers();
}

}  // namespace
