/*
 * Runs the sample scene without a window and checks it through the screenshots it writes and the
 * log lines about them. Requests are queued with a time and a path before stepping, and each is
 * served by the first frame that reaches its time. The first test decodes the 0.5 s picture and
 * probes it at known world positions and by counting pixels of a colour in an area. It then ends
 * the run with one request still waiting. The second test covers a path that cannot be written.
 */
#include "engine/scene2d/sample_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/scene2d_fixture.h"
#include "engine/storage/temp_folder.h"
#include "engine/text/test_fonts.h"

using namespace engine;

namespace {

class SampleSceneTest : public enginetest::Scene2DFixture {};

// Adds one for each pixel the predicate accepts. The right and top edges are exclusive, and the
// area is not clipped, so it must lie inside the image. The plain function pointer means that a
// lambda passed here cannot capture anything.
int CountPixels(const Image& image, RectInt area, bool (*match)(Color32)) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) n += match(image.At(x, y));
    return n;
}

TEST_F(SampleSceneTest, HeadlessScreenshotIsAWindowSizedPngShowingSpritesParticlesAndTheLabel) {
    std::string font = test_fonts::Comfortaa();
    REQUIRE_FONT(font);
    enginetest::TempFolder folder;
    const std::string early = (folder / "early.png").string(),
                      shot = (folder / "shot.png").string();
    const std::string late = (folder / "late.png").string();
    build = [](engine::Scene& s) { SampleScene::Build(s); };
    StartEngine(1280, 720);
    ASSERT_NE(SampleScene::AddLabel(*render, font, "Joyburrow 123"), 0);
    // Asked for out of time order on purpose of the checks below: the 0.0 s picture must come
    // first although it was requested second.
    render->RequestScreenshot(0.5, shot);
    render->RequestScreenshot(0.0, early);
    render->RequestScreenshot(99, late);
    // Set up before the first step so that the message for the 0.0 s picture is caught too.
    LogCapture log;
    Step(20);
    EXPECT_TRUE(log.Contains("Screenshot: wrote " + early));
    EXPECT_FALSE(log.Contains("Screenshot: wrote " + shot)) << "20 frames are 0.333 s";
    Step(10);  // frame 30 is the first at 0.5 s
    EXPECT_TRUE(log.Contains("Screenshot: wrote " + shot));
    EXPECT_EQ(log.Count("Screenshot: wrote " + shot), 1);
    // The request for 99 s is the one left.
    EXPECT_EQ(render->PendingScreenshots(), 1u);

    auto image = PngCodec::DecodeFile(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    // Holds because no step follows frame 30; another Step before this would replace the frame
    // being compared.
    EXPECT_EQ(*image, render->FrameImage()) << "the file holds the frame of 0.5 s";

    // World to pixels: 72 px a unit, the origin at the centre of the frame.
    auto at = [&](float wx, float wy) {
        // Rows count upwards from the bottom, so no flip is needed: (-4, -1.5) becomes pixel (352,
        // 252).
        return image->At(static_cast<int>(640 + wx * 72), static_cast<int>(360 + wy * 72));
    };
    EXPECT_EQ(at(-4, -1.5f), (Color32{230, 60, 60, 255})) << "red character";
    EXPECT_EQ(at(-3, -1.2f), (Color32{250, 220, 60, 255})) << "yellow character in front of it";
    EXPECT_EQ(at(0, -4), (Color32{70, 160, 60, 255})) << "ground";
    Color32 sky = at(7, -2.5f);
    EXPECT_GT(sky.b, 180);
    EXPECT_LT(sky.r, 160);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* stars = SceneManager::GetActiveScene()->Find("Stars")->GetComponent<ParticleSystem>();
    EXPECT_GT(stars->particleCount(), 40);
    // Star-coloured pixels (warm, bright) around the emitter.
    int starPixels = CountPixels(*image, {200, 400, 880, 320},
                                 [](Color32 p) { return p.r > 200 && p.g > 190 && p.b < 200; });
    EXPECT_GT(starPixels, 200);
    // The label: near-white glyph pixels in the upper left corner, none in the upper right.
    auto white = [](Color32 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    // The area spans x 0 to 499 and y 600 to 719, the top 120 rows.
    EXPECT_GT(CountPixels(*image, {0, 600, 500, 120}, white), 300);
    EXPECT_EQ(CountPixels(*image, {1000, 600, 280, 120}, white), 0);

    std::error_code ec;
    // Set this variable to a file path to keep the picture for viewing. The error code overload
    // means a failed copy neither throws nor fails the test.
    if (const char* keep = std::getenv("JOY_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing,
                                   ec);

    // Ending the run is what reports a request whose time never came; no file is made for it.
    app->Finish();
    EXPECT_TRUE(log.Contains("Screenshot: the run ended before 99 s (" + late + ")"));
    EXPECT_FALSE(std::filesystem::exists(late));
}

TEST_F(SampleSceneTest, AScreenshotThatCannotBeWrittenIsReportedAsAnError) {
    enginetest::TempFolder folder;
    // Under a plain file, so no folder can be made for it.
    { std::ofstream(folder / "blocker") << "x"; }
    const std::string bad = (folder / "blocker" / "x.png").string();
    build = [](engine::Scene& s) { SampleScene::Build(s); };
    StartEngine(64, 36);
    // Time 0 is due at once, so the single step below is enough to attempt the write.
    render->RequestScreenshot(0, bad);
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Screenshot: could not write " + bad));
    EXPECT_FALSE(log.Contains("Screenshot: wrote " + bad));
}

}  // namespace
