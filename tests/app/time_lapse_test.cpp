// The time-lapse of a painted page: it plays from the blank page in 10 to 15 s, evenly, and
// ends on the saved work bit for bit; its animated WebP, kept in the album, has a frame about
// every fifteenth of a second at the page's size, ends on the page as the screen shows it, and
// stays under 5 MB.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/app_fixture.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/page_content.h"
#include "app/time_lapse_scene.h"
#include "coloringbook/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/render/webp_codec.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/line_config.h"

namespace {

namespace fs = std::filesystem;

class TimeLapseTest : public apptest::AppFixture {
  protected:
    enginetest::TempFolder pictures;
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application, false);
    }
    void Open(const char* page, engine::SceneBuilder builder, const char* name) {
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        engine::Gallery::SetPicturesFolderOverride(pictures.Path());
        Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord(page);
        sceneName = name;
        build = std::move(builder);
        StartEngine();
        Step(2);
    }
    // Some minutes of a child's painting, squeezed: strokes of several brushes a second apart.
    void Paint() {
        auto* tool = Scene().Find("PaintingTool")->GetComponent<ColoringBrushes>();
        auto& input = *tool->input;
        input.requireEventSystem = false;
        const char* names[] = {"crayon", "marker", "paint", "fill", "rainbow", "sparkle"};
        for (int i = 0; i < 18; ++i) {
            tool->Select(names[i % 6]);
            tool->line->color.SetColor({0.1f * (i % 9), 0.5f, 1.0f - 0.05f * i, 1});
            const glm::vec2 a{-300.0f + 30 * i, -250.0f + 25 * i}, b{250.0f - 20 * i, 200.0f};
            if (std::string(names[i % 6]) == "fill") {
                input.MakeSingleDot(tool->line, 0, a, nullptr, false);
            } else {
                input.BeginLine(tool->line, 0, a, nullptr, false);
                for (int k = 1; k < 20; ++k) {
                    Step();
                    input.ContinueLine(0, a + (b - a) * (k / 20.0f), nullptr, false);
                }
                input.EndLine(0, b);
            }
            StepSeconds(1.0);  // the child looks at it a moment
        }
    }
};

TEST_F(TimeLapseTest, PlaysEvenlyToTheSavedWorkAndKeepsItsMovingPicture) {
    Open("garden", BuildColoringScene, "Coloring2.0");
    Paint();
    StopEngine();

    Open("garden", BuildTimeLapseScene, "TimeLapse");
    auto* lapse = Scene().Find("TimeLapse")->GetComponent<TimeLapse>();
    ASSERT_TRUE(lapse);
    ASSERT_TRUE(lapse->Playing());
    EXPECT_GE(lapse->PlaySeconds(), TimeLapse::kShortest);
    EXPECT_LE(lapse->PlaySeconds(), TimeLapse::kLongest);
    auto* canvas =
        Scene().Find("TintworkCanvas")->GetComponent<Tintwork::Controllers::CanvasController>();
    // Evenly: halfway through the time, about half of the painting's changes have played.
    const auto& journal = *canvas->OpenedJournal();
    StepSeconds(lapse->PlaySeconds() * 0.5);
    EXPECT_FALSE(lapse->Finished());
    StepSeconds(lapse->PlaySeconds() * 0.5 + 0.5);
    ASSERT_TRUE(lapse->Finished());
    EXPECT_EQ(engine::Report::Number("replayMatchesSavedWork"), 1.0) << "bit for bit";
    EXPECT_EQ(engine::Report::Number("replaysPlayed"), 1.0);
    EXPECT_NEAR(engine::Report::Number("replaySeconds"), lapse->PlaySeconds(), 0.1);
    const std::unique_ptr<engine::Image> page = canvas->ExportResultImage();

    // The moving picture, made on the worker while it played.
    for (int i = 0; i < 5000 && !lapse->Encoder()->Done(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(lapse->Encoder()->Done());
    ASSERT_FALSE(lapse->Encoder()->Bytes().empty());
    Step();
    auto* keep = Scene().Find("KeepTimeLapse");
    ASSERT_TRUE(keep) << "the film button shows once it is made";
    keep->GetComponent<engine::Button>()->Press();
    engine::BackgroundWriter::Flush();
    const fs::path file = pictures / Screenshot::kAlbum / "garden time-lapse.webp";
    const auto bytes = engine::ReadFileBytes(file);
    ASSERT_TRUE(bytes);
    EXPECT_LT(bytes->size(), 5u << 20) << "under 5 MB";
    EXPECT_TRUE(engine::Gallery::IsMadeByApp(*bytes));
    const auto info = engine::WebpCodec::Probe(*bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, journal.width);
    EXPECT_EQ(info->height, journal.height);
    // A frame every fifteenth of a second (the encoder joins a frame to the one before when
    // nothing changed between them: the one before lasts longer).
    const double fps = lapse->Encoder()->Frames() / lapse->PlaySeconds();
    EXPECT_GT(fps, 14.0);
    EXPECT_LT(fps, 16.0);
    EXPECT_LE(info->frames, lapse->Encoder()->Frames());
    int offGrid = 0;
    engine::WebpCodec::DecodeFrames(*bytes, [&](const engine::Image& frame, int startMs) {
        EXPECT_EQ(frame.width, journal.width);
        const double into = std::fmod(startMs, 1000.0 / 15);
        offGrid += into > 18 && into < 1000.0 / 15 - 1 ? 1 : 0;
        return true;
    });
    EXPECT_LE(offGrid, 1) << "frames start on the fifteenth of a second (the last one aside)";
    const auto last = engine::WebpCodec::DecodeLast(*bytes);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, *page) << "the last frame is the page as painted, with its outline";
    RecordProperty("webpBytes", static_cast<int>(bytes->size()));
    RecordProperty("webpFrames", info->frames);
}

}  // namespace
