// The painting bot of --autoplay, in the app's real page picker and coloring screen: what it
// touches, what it paints with, and how it goes from page to page.
#include "app/coloring_touch_bot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/app_fixture.h"
#include "app/app_state.h"
#include "app/coloring_brushes.h"
#include "app/game_start.h"
#include "app/page_content.h"
#include "app/scene_catalogue.h"
#include "coloringbook/screenshot.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input_module.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/gallery.h"
#include "engine/storage/background_writer.h"
#include "engine/ui/ui_module.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/line_config.h"

namespace fs = std::filesystem;
using Tintwork::Controllers::CanvasController;

namespace {

// Drives the app headless, one Step at a time, and watches the bot from outside: through the
// touches in Input, the figures in Report, the scene's objects and the files in a temporary
// pictures folder. A test sets script and actionsPerPage first and then calls Start, because
// AddModules reads the script while the application is being put together.
class PaintingBot : public apptest::AppFixture {
  protected:
    enginetest::TempFolder pictures;
    // High enough that a test which leaves it alone can watch one page for its whole run; the
    // page-to-page test lowers it.
    int actionsPerPage = 1000;

    std::string script;  // a --script that plays beside the bot, when not empty

    void AddModules(engine::Application& application) override {
        engine::ScriptedInput scripted;
        std::string error;
        // An empty script, or one that does not parse, takes the other branch: plain input, and a
        // UI module made without a render module.
        if (!script.empty() && scripted.Parse(script, error)) {
            // As the app assembles a scripted run: the bot is told of the script.
            auto frames = std::make_unique<engine::RenderModule>();
            // The input module is given the render module by reference, so that one is made first,
            // though it is added last. Moving the unique_ptr later does not move the module
            // itself, so the reference stays good.
            auto input = std::make_unique<engine::ScriptedInputModule>(std::move(scripted),
                                                                       application, *frames);
            // Taken before input is moved into the application; afterwards the local pointer is
            // empty. The script lives inside the module, so this address is good for as long as
            // the application keeps the module.
            AppState::Current().script = &input->Script();
            application.AddModule(std::move(input));
            application.AddModule(std::make_unique<engine::UIModule>(*frames));
            application.AddModule(std::move(frames));
        } else {
            application.AddModule(std::make_unique<engine::InputModule>());
            application.AddModule(
                std::make_unique<engine::UIModule>(engine::UIModule::kEventsOnly));
        }
        application.AddModule(std::make_unique<engine::AudioModule>(true));
    }
    void Start(const char* scene) {
        engine::Gallery::SetPicturesFolderOverride(pictures.Path());
        GameStart::SetChoice({"", "", true});
        RegisterScenes();
        engine::AppConfig config;
        config.headless = true;
        config.startScene = scene;
        // A fixed seed, so that the choices drawn from it repeat from run to run.
        config.seed = 6;
        app = NewApplication(config);
        AddModules(*app);
        ASSERT_TRUE(app->Start());
    }
    // One frame; a bot new on the screen gets the test's page length before it acts.
    void Frame() {
        Step();
        // Looked up anew after each step, since a screen that opens again brings another bot with
        // its own page length.
        if (auto* bot = engine::FindObjectOfType<ColoringTouchBot>())
            bot->actionsPerPage = actionsPerPage;
    }
    CanvasController* Canvas() { return engine::FindObjectOfType<CanvasController>(); }
    size_t AlbumSize() {
        // Pictures may still be waiting in the background writer; without the flush the count
        // would depend on how far its thread has come.
        engine::BackgroundWriter::Flush();
        const fs::path album = pictures.Path() / Screenshot::kAlbum;
        // No album folder counts as no pictures; iterating over a missing folder would throw.
        if (!fs::exists(album)) return 0;
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(album), fs::directory_iterator()));
    }
    // The page's rectangle on the screen.
    bool PageRect(glm::vec2& low, glm::vec2& high) {
        CanvasController* canvas = Canvas();
        // Without a canvas or a camera there is no page to measure: low and high are left as they
        // were, and the caller has to look at the result.
        if (!canvas || !engine::Camera::main()) return false;
        const glm::vec3 half(glm::vec2(canvas->Size()) * 0.5f, 0);
        const glm::vec3 a =
            engine::Camera::main()->WorldToScreenPoint(canvas->transform()->Position() - half);
        const glm::vec3 b =
            engine::Camera::main()->WorldToScreenPoint(canvas->transform()->Position() + half);
        // Sorted on each axis, so low is the smaller corner whichever way the camera maps the page
        // to the screen.
        low = glm::min(glm::vec2(a), glm::vec2(b));
        high = glm::max(glm::vec2(a), glm::vec2(b));
        return true;
    }
};

TEST_F(PaintingBot, PaintsThePageThroughTouchesWithSeveralBrushesFillsInBrightColoursAndUndoes) {
    // The tall page leaves lilac room at its sides, inside the page's view.
    Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord("castle");
    Start("Coloring2.0");
    struct Finger {
        // onPage starts true and can only turn false, so a single point beside the page marks the
        // whole stroke. moved tells a drag from a tap.
        bool moved = false, onPage = true;
    };
    std::map<int, Finger> fingers;
    int drags = 0, dragsOffPage = 0;
    std::set<std::string> brushes;
    std::set<uint32_t> colours;
    int fills = 0, fillsInBrightColours = 0, fillsInTheBackground = 0;
    glm::vec2 lastDown{0};
    bool undone = false;
    // The region map's areas at the page's corners are the background (sky and ground).
    const Tintwork::Canvas::Configs::TexturePtr regions = Canvas()->regionTexture;
    ASSERT_TRUE(regions);
    const int rw = regions->Width(), rh = regions->Height();
    const auto inTheBackground = [&](glm::vec2 screen, glm::vec2 low, glm::vec2 high) {
        // The touch as a fraction of the page, then scaled to the region map, whose size need not
        // match the screen's. With the page from x 100 to 500, a touch at 300 gives 0.5, which is
        // column 500 of a map 1000 wide.
        const glm::vec2 unit = (screen - low) / (high - low);
        const engine::Color32 a =
            regions->GetPixel(static_cast<int>(unit.x * static_cast<float>(rw)),
                              static_cast<int>(unit.y * static_cast<float>(rh)));
        for (const engine::Color32 b :
             {regions->GetPixel(0, 0), regions->GetPixel(rw - 1, 0), regions->GetPixel(0, rh - 1),
              regions->GetPixel(rw - 1, rh - 1)})
            if (a.r == b.r && a.g == b.g && a.b == b.b) return true;
        return false;
    };
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Frame();
        glm::vec2 low, high;
        // Also requires that the coloring screen stays open for all 2400 frames, because PageRect
        // fails without a canvas.
        ASSERT_TRUE(PageRect(low, high));
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            Finger& f = fingers[t.fingerId];
            // Finger ids come back for later touches, so what the last stroke left is wiped when a
            // new one begins.
            if (t.phase == engine::TouchPhase::Began) f = {};
            if (t.phase == engine::TouchPhase::Began) lastDown = t.position;
            if (t.phase == engine::TouchPhase::Moved) f.moved = true;
            const bool inside = t.position.x >= low.x && t.position.y >= low.y &&
                                t.position.x <= high.x && t.position.y <= high.y;
            f.onPage = f.onPage && inside;
            if (t.phase == engine::TouchPhase::Ended && f.moved) {
                ++drags;
                dragsOffPage += f.onPage ? 0 : 1;
            }
        }
        const auto* tool = engine::FindObjectOfType<ColoringBrushes>();
        brushes.insert(tool->Current());
        const engine::Color c = tool->line->color.Color();
        // Packs the colour into one number so that the set can count distinct ones: red 1, green
        // 0.5, blue 0 becomes 0xFF7F00.
        colours.insert(static_cast<uint32_t>(c.r * 255) << 16 |
                       static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
        const int fillsNow = static_cast<int>(std::get<double>(engine::Report::Figures()["fills"]));
        // The figure is a running total, so a rise means the bucket has just filled, and lastDown
        // is where it was tapped. Each rise is judged once; were two fills to land in one frame,
        // the bright count would fall behind and the test would fail.
        if (fillsNow > fills) {
            fillsInTheBackground += inTheBackground(lastDown, low, high) ? 1 : 0;
            // Bright: neither black, white nor grey.
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            // Orange (1, 0.5, 0) has a spread of 1 and passes; mid grey has a spread of 0, and a
            // dark blue of 0.3 is under the 0.4 limit.
            fillsInBrightColours += high - low > 0.25f && high > 0.4f ? 1 : 0;
            fills = fillsNow;
        }
        // Remembered across frames, because a redo that is there now may be gone by the end of the
        // run.
        undone = undone || Canvas()->HasRedo();
    }
    EXPECT_GE(fills, ColoringTouchBot::kOpeningFills);
    EXPECT_EQ(fillsInBrightColours, fills);
    EXPECT_EQ(fillsInTheBackground, 0)
        << "the bucket fills the page's areas, not the sky or the ground";
    EXPECT_GE(drags, 10);
    EXPECT_EQ(dragsOffPage, 0) << "every stroke is drawn on the page";
    // The strokes the canvas counted are the drags that reached it through the touch input.
    EXPECT_EQ(engine::FindObjectOfType<Tintwork::Controllers::PhysicsTargetInputController>()
                  ->strokesEnded,
              drags);
    EXPECT_GE(brushes.size(), 4u);
    EXPECT_TRUE(brushes.count("fill"));
    EXPECT_GE(colours.size(), 4u);
    EXPECT_TRUE(undone);
    EXPECT_EQ(AlbumSize(), 0u) << "the picture is kept when the page is done";
}

TEST_F(PaintingBot, GoesFromPageToPageKeepingAPictureOfEach) {
    actionsPerPage = 14;  // the opening fills and a few strokes
    Start("PagePicker");
    std::vector<std::string> opened;
    std::string scene;
    int strokesOfLeftPages = 0, strokesHere = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frame();
        const std::string now = engine::SceneManager::GetActiveScene()->name();
        if (now != scene && now == "Coloring2.0")
            opened.push_back(
                Tintwork::Canvas::Configs::Extensions::GetName(Canvas()->PageConfig().get()));
        // The controller goes with its screen, so the count of a page left behind is the one read
        // on the last frame there. The exchange adds it to the sum and sets strokesHere to zero,
        // so it is not added again after the loop.
        if (now != scene && scene == "Coloring2.0")
            strokesOfLeftPages += std::exchange(strokesHere, 0);
        if (now == "Coloring2.0")
            strokesHere =
                engine::FindObjectOfType<Tintwork::Controllers::PhysicsTargetInputController>()
                    ->strokesEnded;
        // Updated last, since both checks above compare the new scene with the one of the frame
        // before.
        scene = now;
    }
    EXPECT_GT(strokesOfLeftPages, 0);
    EXPECT_EQ(std::get<double>(engine::Report::Figures()["strokesInRun"]),
              strokesOfLeftPages + strokesHere)
        << "the strokes of every page of the run";
    ASSERT_GE(opened.size(), 3u);
    EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()).size(), opened.size())
        << "a new page each time";
    for (const std::string& page : opened)
        EXPECT_EQ(ColoringTouchBot::Visits().at(page), 1) << page;
    // Every page left for the picker had its picture kept (the one open now may not yet).
    const size_t left = scene == "Coloring2.0" ? opened.size() - 1 : opened.size();
    // The page still open may or may not have its picture yet. With four pages opened and the
    // fourth on screen, the album holds three or four.
    EXPECT_GE(AlbumSize(), left);
    EXPECT_LE(AlbumSize(), opened.size());
    // The coloring screen publishes the count of the whole run, not of its own visit.
    for (int frame = 0;
         frame < 180 && engine::SceneManager::GetActiveScene()->name() != "Coloring2.0"; ++frame)
        Frame();
    // The flush finishes the pending saves and the step lets the figures catch up, before the
    // published count is compared with the files.
    engine::BackgroundWriter::Flush();
    Step();
    EXPECT_EQ(std::get<double>(engine::Report::Figures()["capturesSaved"]),
              static_cast<double>(AlbumSize()))
        << "every picture of the run";
}

TEST_F(PaintingBot, LiftsItsFingerWhenTheScreenGoesDuringAStroke) {
    Start("Coloring2.0");
    int finger = -1;
    for (int frame = 0; frame < 20 * 60 && finger < 0; ++frame) {
        Frame();
        // The loop ends at the first finger seen moving, so the scene below is changed in the
        // middle of a stroke.
        for (int i = 0; i < engine::Input::touchCount(); ++i)
            if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Moved)
                finger = engine::Input::GetTouch(i).fingerId;
    }
    ASSERT_GE(finger, 0) << "the bot drew no stroke";
    engine::SceneManager::LoadScene("PagePicker");
    Step(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "PagePicker");
    EXPECT_FALSE(engine::Input::IsFingerDown(finger));
}

// Buttons take no taps while a finger draws on the canvas, so a scripted press during one of
// the bot's strokes would fail the run: the bot lifts its finger before each press.
TEST_F(PaintingBot, LetsEveryScriptedPressThrough) {
    const char* const tools[] = {"crayon", "marker", "paint", "sparkle", "rainbow", "eraser"};
    // Presses come at 3, 4.25, 5.5 and so on up to 20.5 seconds, going round the six tools; the 22
    // * 60 frames below outlast the last one at 60 frames a second.
    for (int i = 0; i < 15; ++i)
        script += std::to_string(3 + 1.25 * i) + " press " + tools[i % 6] + "\n";
    // Made before Start, so that errors logged while the screen opens count too.
    engine::LogCapture log;
    Start("Coloring2.0");
    const double strokesBefore = engine::Report::Number("strokes");
    for (int frame = 0; frame < 22 * 60; ++frame) Frame();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty())
        << log.Texts(engine::LogLevel::Error).front();
    EXPECT_GT(engine::Report::Number("strokes") - strokesBefore, 3)
        << "the bot still paints between the presses";
}

using PaintingBotPages = enginetest::EngineFixture;

TEST_F(PaintingBotPages, TheNextPageIsOneOpenedLeast) {
    struct Case {
        std::vector<std::string> opened;
        int offset;
        std::string next;
    };
    const std::vector<std::string> pages = {"castle", "garden", "unicorn"};
    const Case cases[] = {
        {{}, 0, "castle"},
        {{}, 2, "unicorn"},  // a tie: from the offset on
        {{"castle"}, 0, "garden"},
        {{"castle", "garden"}, 1, "unicorn"},
        {{"castle", "garden", "unicorn"}, 4, "garden"},  // all once: offset 4 wraps to the second
        {{"castle", "castle", "garden", "unicorn"}, 0, "garden"},
    };
    for (const Case& c : cases) {
        StopEngine();  // a run of its own: nothing opened yet
        for (const std::string& page : c.opened) ColoringTouchBot::CountVisit(page);
        // The search starts at the offset and wraps round, and fewer visits win over position.
        // With castle opened twice and the others once, offset 0 passes over castle and takes
        // garden, the first of the two that tie.
        EXPECT_EQ(ColoringTouchBot::LeastVisited(pages, c.offset), c.next) << c.offset;
    }
}

}  // namespace
