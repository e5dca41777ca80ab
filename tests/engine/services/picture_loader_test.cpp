// The picture loader: pictures decoded off the main thread and shrunk to their box, shape kept,
// the highest priority first; a file that cannot be read gives its reason, nothing logged.
#include "engine/services/picture_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/render/webp_codec.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"
#include "support/held_workers.h"

namespace {

using namespace engine;

std::vector<PictureLoader::Result> WaitAll(PictureLoader& loader, size_t count) {
    std::vector<PictureLoader::Result> all;
    for (int i = 0; i < 2000 && all.size() < count; ++i) {
        for (auto& r : loader.Poll()) all.push_back(std::move(r));
        if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return all;
}

TEST(PictureLoader, FitsEachPictureInsideItsBox) {
    struct Case {
        int w, h, boxW, boxH, outW, outH;
    };
    const Case cases[] = {
        {1024, 768, 352, 264, 352, 264}, {768, 1024, 352, 264, 198, 264},
        {100, 50, 352, 264, 100, 50},    {4000, 10, 352, 264, 352, 1},
        {300, 200, 0, 0, 300, 200},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        PictureLoader::FitInside(c.w, c.h, c.boxW, c.boxH, w, h);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
    }
}

TEST(PictureLoader, DecodesPngAndWebpAndSaysWhyNotForTheRest) {
    enginetest::TempFolder tmp;
    Image page(400, 300, {200, 40, 40, 255});
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 400; ++x) page.At(x, y) = {40, 40, 200, 255};  // blue below
    ASSERT_TRUE(WriteFileAtomic(tmp / "a.png", PngCodec::Encode(page)));
    WebpCodec::AnimationWriter writer(400, 300);
    writer.Add(Image(400, 300, {255, 255, 255, 255}), 0);
    writer.Add(page, 100);
    ASSERT_TRUE(WriteFileAtomic(tmp / "b.webp", writer.Finish(200)));
    ASSERT_TRUE(WriteFileAtomic(tmp / "c.png", {0x89, 'P', 'N', 'G', 1, 2, 3}));
    LogCapture log;
    PictureLoader loader(2);
    loader.Request(1, tmp / "a.png", 100, 100, 0);
    loader.Request(2, tmp / "b.webp", 100, 100, 0);
    loader.Request(3, tmp / "c.png", 100, 100, 0);
    loader.Request(4, tmp / "missing.png", 100, 100, 0);
    std::vector<PictureLoader::Result> all = WaitAll(loader, 4);
    ASSERT_EQ(all.size(), 4u);
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.id < b.id; });
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(all[i].image);
        EXPECT_EQ(all[i].image->width, 100);
        EXPECT_EQ(all[i].image->height, 75);
        EXPECT_EQ(all[i].fullWidth, 400);
        EXPECT_EQ(all[i].image->At(50, 10), (Color32{40, 40, 200, 255})) << "bottom row first";
        EXPECT_EQ(all[i].image->At(50, 70), (Color32{200, 40, 40, 255}));
    }
    EXPECT_FALSE(all[0].animated);
    EXPECT_TRUE(all[1].animated);
    EXPECT_FALSE(all[2].image);
    EXPECT_EQ(all[2].whyNot, "corrupt or truncated data");
    EXPECT_FALSE(all[3].image);
    EXPECT_EQ(all[3].whyNot, "no such file");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(loader.Idle());
}

// With one worker held busy, the waiting requests go by priority, the newest first among
// equals; a cancelled one never comes.
TEST(PictureLoader, TheHighestPriorityGoesFirst) {
    enginetest::TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "p.png", PngCodec::Encode(Image(2000, 2000))));
    ASSERT_TRUE(WriteFileAtomic(tmp / "q.png", PngCodec::Encode(Image(8, 8))));
    PictureLoader loader(1);
    loader.Request(0, tmp / "p.png", 0, 0, 0);  // keeps the worker busy a moment
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loader.Request(1, tmp / "q.png", 0, 0, 1);
    loader.Request(2, tmp / "q.png", 0, 0, 5);
    loader.Request(3, tmp / "q.png", 0, 0, 5);
    loader.Request(4, tmp / "q.png", 0, 0, 3);
    loader.Request(5, tmp / "q.png", 0, 0, 9);
    loader.Cancel(5);
    loader.Reprioritise(1, 4);
    std::vector<int> order;
    for (auto& r : WaitAll(loader, 5))
        if (r.id != 0) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4}));
}

// The decodes are the workers' jobs: a loader starts no thread, and one let go with pictures
// waiting (the workers held), or being decoded, never waits; its jobs, run later, reach nothing
// of it.
TEST(PictureLoader, DecodesOnTheWorkersAndIsLetGoWithoutWaiting) {
    enginetest::TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "p.png", PngCodec::Encode(Image(600, 400))));
    enginetest::DrainWorkers();
    const int threads = enginetest::ThreadsOfThisProcess();
    {
        enginetest::HeldWorkers held;
        auto loader = std::make_unique<PictureLoader>(2);
        for (int i = 0; i < 50; ++i) loader->Request(i, tmp / "p.png", 30, 20, i % 3);
        EXPECT_EQ(enginetest::ThreadsOfThisProcess(), threads);
        EXPECT_FALSE(loader->Idle());
        loader.reset();  // a wait for the held workers would never end
    }
    {
        PictureLoader loader(2);
        for (int i = 0; i < 4; ++i) loader.Request(i, tmp / "p.png", 30, 20, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // let go mid-decode
    }
    enginetest::DrainWorkers();
    PictureLoader loader(2);
    loader.Request(7, tmp / "p.png", 30, 20, 0);
    const std::vector<PictureLoader::Result> results = WaitAll(loader, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, 7) << "nothing of the loaders let go";
    ASSERT_TRUE(results[0].image);
    EXPECT_EQ(results[0].image->width, 30);
}

}  // namespace
