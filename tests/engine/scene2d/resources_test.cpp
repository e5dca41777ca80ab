// Background picture loads run on the process's workers: no thread of their own, a load let
// go never waits for its decode, and one taken before a worker reached it is decoded by the
// thread that takes it.
#include "engine/scene2d/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/render/png_codec.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"
#include "support/held_workers.h"

using namespace engine;

namespace {

using enginetest::DrainWorkers;
using enginetest::HeldWorkers;
using enginetest::ThreadsOfThisProcess;

class SpriteLoads : public enginetest::EngineFixture {
  protected:
    enginetest::TempFolder data;
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(PngCodec::EncodeFile(Image(8, 4, Color32{200, 10, 10, 255}), data / "a.png"));
        std::ofstream(data / "broken.png") << "not a picture";
        Paths::SetDataFolder(data.Path());
        DrainWorkers();  // the workers are running before the counts begin
    }
};

TEST_F(SpriteLoads, ManyAtOnceStartNoThreadAndATakenOneNeedsNoWorker) {
    const int threads = ThreadsOfThisProcess();
    ASSERT_GT(threads, 0);
    HeldWorkers held;
    std::vector<SpriteLoad> loads;
    for (int i = 0; i < 20; ++i) loads.push_back(Resources::LoadSpriteAsync("a.png"));
    EXPECT_EQ(ThreadsOfThisProcess(), threads);
    // The workers are held: the first ones taken are decoded here, the rest are let go.
    for (int i = 0; i < 5; ++i) {
        std::shared_ptr<Sprite> sprite = loads[i].Get();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture->Width(), 8);
        EXPECT_EQ(sprite->texture->GetImage().At(0, 0).r, 200);
        EXPECT_EQ(loads[i].Get(), sprite) << "a second Get gives the same sprite";
    }
    loads.clear();
    held.Release();
    DrainWorkers();
}

TEST_F(SpriteLoads, OneLetGoBeforeItsTurnIsNeverDecoded) {
    LogCapture log;
    {
        HeldWorkers held;
        SpriteLoad dropped = Resources::LoadSpriteAsync("broken.png");
        SpriteLoad moved = Resources::LoadSpriteAsync("broken.png");
        moved = Resources::LoadSpriteAsync("a.png");  // the broken one it held is let go
    }
    DrainWorkers();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
    // Taken, the same file is read and refused.
    EXPECT_FALSE(Resources::LoadSpriteAsync("broken.png").Get());
    EXPECT_TRUE(log.Contains("Resources: missing broken.png"));
}

}  // namespace
