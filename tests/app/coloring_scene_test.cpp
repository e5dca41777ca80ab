// The coloring scene as the app assembles it, --page, and the brush it opens with.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app_fixture.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/coloring_screen_ui.h"
#include "app/command_line.h"
#include "app/page_content.h"
#include "coloringbook/tool_bar.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_module.h"
#include "support/screen_modules.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"
#include "tintwork/tools/line_config.h"

using Tintwork::Canvas::AppData;
using Tintwork::Canvas::Configs::Extensions;

namespace {

// Starts the app's coloring scene on fresh preferences and looks at the result through the scene's
// own objects. A test sets the page or brush first, then the builder, then starts the engine,
// because those choices take effect as the scene opens.
class ColoringScene : public apptest::AppFixture {
  protected:
    // For arguments that are expected to parse; a refusal is reported with the parser's own
    // message. A page name is not judged here but later, by ConfigureColoringStart.
    static CommandLine Line(std::vector<std::string> args) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(CommandLine::Parse(args, cl, error), CommandLine::Outcome::Run) << error;
        return cl;
    }
    // Looked up afresh on each call, so it follows an engine restart. The scene must be running:
    // the found object is used without a null check.
    Tintwork::Controllers::CanvasController* Canvas() {
        return Scene()
            .Find("TintworkCanvas")
            ->GetComponent<Tintwork::Controllers::CanvasController>();
    }
};

// Covers a page alone, a page with an explicit scene, and an unknown page. No engine scene is
// started; the hand-over is read straight from AppData.
TEST_F(ColoringScene, PageOnTheCommandLineHandsThePageOverAndStartsTheColoringScene) {
    std::string error;
    CommandLine cl = Line({"--page", "castle"});
    ASSERT_TRUE(ConfigureColoringStart(cl, error)) << error;
    EXPECT_EQ(cl.app.startScene, "Coloring2.0");
    EXPECT_EQ(Extensions::GetName(AppData::SelectedPageConfig().get()), "castle");

    // A scene given by the user is kept; --page only fills in the coloring scene when none was
    // named.
    CommandLine withScene = Line({"--scene", "0", "--page", "blank"});
    ASSERT_TRUE(ConfigureColoringStart(withScene, error)) << error;
    EXPECT_EQ(withScene.app.startScene, "0");

    CommandLine unknown = Line({"--page", "Castle"});  // names are exact
    EXPECT_FALSE(ConfigureColoringStart(unknown, error));
    // The message must quote the rejected name and also list each page that exists, so the user
    // can correct the call.
    EXPECT_NE(error.find("unknown page \"Castle\""), std::string::npos) << error;
    for (const PageRecord& p : PageContent::Pages())
        EXPECT_NE(error.find(p.name), std::string::npos) << p.name;
}

TEST_F(ColoringScene, OpensTheStartPageFittedByItsCamera) {
    build = BuildColoringScene;
    StartEngine();
    Step(1);
    EXPECT_EQ(Extensions::GetName(Canvas()->PageConfig().get()),
              std::string(PageContent::kStartPage));
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->GetComponent<Tintwork::Controllers::ScreenCameraController>());
    EXPECT_NEAR(camera->orthographicSize, 384, 1e-3f);
    // The history already holds one entry before anything has been painted.
    EXPECT_EQ(Canvas()->UndoManager()->EntryCount(), 1);
}

TEST_F(ColoringScene, AHandedOverPageOpensInsteadOfTheStartPage) {
    // Has to be set before the engine starts, as the scene takes the page while it opens.
    AppData::SelectedPageConfig() = PageContent::MakeRecord("castle");
    build = BuildColoringScene;
    StartEngine();
    Step(1);
    EXPECT_EQ(Extensions::GetName(Canvas()->PageConfig().get()), "castle");
    // Differs from the start page's 384, which shows that the camera was fitted to this page and
    // not left at the default one's size.
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, 512, 1e-3f);
    // Opening the scene uses up the hand-over, so a later opening does not get the castle again by
    // accident.
    EXPECT_FALSE(AppData::SelectedPageConfig());
}

// The coloring scene with touches through the input, UI and rendering modules.
class ColoringSceneTouch : public apptest::AppFixture {
  protected:
    void AddModules(engine::Application& application) override {
        enginetest::AddScreenModules(application);
    }
    glm::vec2 Centre(const char* name) { return enginetest::ScreenCentre(name); }
};

// The screen's tool bar and palettes are made after the canvas input: a second finger on a
// colour while the first draws must not change the stroke's colour.
TEST_F(ColoringSceneTouch, APaletteTakesNoTapsWhileAFingerDrawsAndTakesThemAfter) {
    build = BuildColoringScene;
    StartEngine();
    Step(2);
    auto* line = engine::Camera::main()->GetComponent<Tintwork::Tools::LineConfig>();
    ASSERT_TRUE(line);
    // A copy, so later changes to the line's colour cannot alter the value compared against.
    const engine::Color before = line->color.Color();
    const glm::vec2 page = glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
    const glm::vec2 swatch = Centre("ColorButton3");
    engine::Input::InjectTouch(0, page, engine::TouchPhase::Began);
    Step();
    // Five moves of 10 pixels carry finger 0 well into a stroke, which the context count below
    // confirms before the second finger comes down.
    for (int i = 1; i <= 5; ++i) {
        engine::Input::InjectTouch(0, page + glm::vec2(10.0f * i, 0), engine::TouchPhase::Moved);
        Step();
    }
    auto* input = Scene().Find("PaintingTool")->GetComponent<ColoringBrushes>()->input;
    ASSERT_EQ(input->ContextByLineId.size(), 1u);  // the stroke is under way
    // Finger 1 taps the swatch while finger 0 is still down. The extra frames after the lift give
    // a wrongly accepted tap time to show.
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Began);
    Step();
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Ended);
    Step(3);
    EXPECT_EQ(line->color.Color(), before);
    // Lifts at the last drawn point, 50 pixels along, so the stroke ends without another move.
    engine::Input::InjectTouch(0, page + glm::vec2(50, 0), engine::TouchPhase::Ended);
    Step();
    // The same tap once more, now with no stroke under way. Without it a swatch that never worked
    // would pass the first half of the test.
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Began);
    Step();
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Ended);
    Step(3);
    EXPECT_NE(line->color.Color(), before);
}

// Each case is a full start of the app. With marker remembered and crayon on the command line,
// crayon must open while the store still says marker afterwards, so the next run without the flag
// gets marker back.
TEST_F(ColoringScene, TheBrushOnTheCommandLineWinsOverTheRememberedOneForItsRun) {
    struct Case {
        const char* remembered;
        const char* flag;
        const char* opens;
    };
    const Case cases[] = {
        {"marker", "", "marker"},
        {"marker", "crayon", "crayon"},
        {"", "paint", "paint"},
        {"", "", "crayon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("remembered \"") + c.remembered + "\", --brush \"" + c.flag +
                     "\"");
        // Every pass needs its own engine, matched by StopEngine at the end. The save folder
        // belongs to the fixture and is shared by the passes.
        SetUp();
        // The brush buttons remember under the name of the line settings' object.
        engine::PlayerPrefs::DeleteKey("CanvasCamera");  // the folder keeps the last case's store
        if (*c.remembered) engine::PlayerPrefs::SetString("CanvasCamera", c.remembered);
        std::string error;
        CommandLine cl = *c.flag ? Line({"--brush", c.flag}) : Line({});
        // Applied before the scene is built, because the brush is chosen as the scene opens.
        ASSERT_TRUE(ConfigureColoringStart(cl, error)) << error;
        build = BuildColoringScene;
        StartEngine();
        Step(2);
        auto* line = Scene().Find("CanvasCamera")->GetComponent<Tintwork::Tools::LineConfig>();
        ASSERT_TRUE(line->brush);
        EXPECT_EQ(line->brush->name, c.opens);
        // The figure is a variant: std::get throws if something other than a string was reported
        // under this name.
        EXPECT_EQ(std::get<std::string>(engine::Report::Figures()["brush"]), c.opens);
        // Tool bar objects are named after their brush, as in Tool_marker, except for pattern,
        // whose object has a name of its own.
        const std::string tool = std::string(c.opens) == "pattern" ? "Tool_PatternBrush"
                                                                   : std::string("Tool_") + c.opens;
        // The brush shows in three places that must agree: the line settings, the tool bar's
        // current tool and the brush's toggle.
        auto* bar = engine::FindObjectOfType<ToolBarShift>();
        ASSERT_TRUE(bar->currentTool);
        EXPECT_EQ(bar->currentTool->gameObject()->name, tool);
        EXPECT_TRUE(Scene().Find(c.opens)->GetComponent<engine::Toggle>()->isOn());
        EXPECT_EQ(engine::PlayerPrefs::GetString("CanvasCamera"), c.remembered)
            << "the flag is for this run only";
        StopEngine();
    }
}

// Builds the modules by hand instead of using the shared helper, to keep hold of the renderer and
// read the finished frame's pixels.
class ColoringSceneDrawn : public ColoringScene {
  protected:
    // Borrowed: the application owns the module, so this is valid only while that engine runs and
    // is set again at each start.
    engine::RenderModule* render = nullptr;
    void AddModules(engine::Application& application) override {
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        application.AddModule(std::move(module));
        // The UI module takes a reference to the renderer, so the renderer has to be created and
        // added first.
        application.AddModule(std::make_unique<engine::UIModule>(*render));
    }
};

// Rounding the view and the strips to pixels separately could leave a line that nobody paints. The
// sizes range from a very wide window to an upright one, since the strips change sides with the
// shape.
TEST_F(ColoringSceneDrawn, NoStripBesideThePagesViewIsLeftUndrawnOnAnyWindowShape) {
    for (const glm::ivec2 size :
         {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{1280, 400},
          glm::ivec2{1920, 1200}, glm::ivec2{800, 1280}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        SetUp();
        // The free sheet: nothing black on it, so a black pixel at the view's edge is one
        // that neither the page's camera nor a strip drew.
        AppData::SelectedPageConfig() = PageContent::MakeRecord(PageContent::kBlankPageName);
        build = BuildColoringScene;
        engine::AppConfig config;
        config.width = size.x;
        config.height = size.y;
        StartEngine(config);
        Step(2);
        const engine::Rect view = engine::Camera::main()->pixelRect();
        if (size.y > size.x)
            EXPECT_GT(view.y, 0) << "the paint strip stands below the page";
        else
            EXPECT_GT(view.x, 0) << "the tool bar stands left of the page";
        // Outside the page's view only the strips draw: the pixels along its edges (where a
        // strip's background meets the view) and the window's edges may not stay black.
        const engine::Image& frame = render->FrameImage();
        int undrawn = 0;
        // Positions outside the frame are skipped: where the view touches the window's edge, x0 -
        // 1 is -1. Only pure black counts as undrawn.
        auto look = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return;
            const engine::Color32 p = frame.At(x, y);
            undrawn += p.r == 0 && p.g == 0 && p.b == 0 ? 1 : 0;
        };
        // Floored to whole pixels, and both neighbours of each edge are looked at: a view starting
        // at 100.5 gives x0 = 100, so columns 99 and 100 are tested.
        const int x0 = static_cast<int>(std::floor(view.xMin())),
                  x1 = static_cast<int>(std::floor(view.xMax())),
                  y0 = static_cast<int>(std::floor(view.yMin())),
                  y1 = static_cast<int>(std::floor(view.yMax()));
        // Six full columns here and six full rows below. A pixel where they cross may be counted
        // twice, which does no harm as the expected count is zero.
        for (int y = 0; y < frame.height; ++y)
            for (int x : {x0 - 1, x0, x1 - 1, x1, 0, frame.width - 1}) look(x, y);
        for (int x = 0; x < frame.width; ++x)
            for (int y : {y0 - 1, y0, y1 - 1, y1, 0, frame.height - 1}) look(x, y);
        EXPECT_EQ(undrawn, 0);
        StopEngine();
    }
}

// The page button shows the page's picture as saved, the painting once it was painted, and
// follows a switch to another page.
TEST_F(ColoringScene, ThePageButtonShowsTheSavedPaintingAndFollowsAPageSwitch) {
    // Goes through the whole round trip: open, paint, save, switch to another page, come back, and
    // look for the paint in the button's picture.
    AppData::SelectedPageConfig() = PageContent::MakeRecord("unicorn");
    build = BuildColoringScene;
    StartEngine();
    Step(2);
    // Pictures are written in the background. Flushing first and then stepping a frame lets the
    // button pick up the finished one.
    engine::BackgroundWriter::Flush();
    Step(1);
    auto* icon = Scene().Find("Pages")->GetComponent<engine::RawImage>();
    // Holds the button's image, not its texture, so each call counts in whatever picture is shown
    // at that moment. The limits leave room around the patch's 230, 20, 20 for colours blended by
    // scaling.
    const auto redPixels = [icon] {
        int red = 0;
        for (const engine::Color32& p : icon->texture->GetPixels())
            red += p.r > 200 && p.g < 60 && p.b < 60 ? 1 : 0;
        return red;
    };
    ASSERT_TRUE(icon->texture);
    // Proves the page has no red of its own, so red found at the end can only be the patch.
    EXPECT_EQ(redPixels(), 0);
    // A big red patch on the painting, saved as a stroke's end saves it.
    engine::Image& painting = Canvas()->BackLayer()->RenderTexture->MutableImage();
    // Covers 400 x 300 pixels, large enough to survive being shrunk to a button's picture.
    for (int y = 100; y < 400; ++y)
        for (int x = 100; x < 500; ++x) painting.At(x, y) = {230, 20, 20, 255};
    Canvas()->BackLayer()->RenderTexture->Apply();
    // Only asks for the save, which happens in the next frame. The step must therefore come before
    // the flush, or there would be nothing to write out yet.
    Canvas()->SaveChangesToDiskOnNextFrame();
    Step(1);
    engine::BackgroundWriter::Flush();

    // Leaving the page makes the button show another picture, so the red seen after the return was
    // not simply left standing there.
    Canvas()->SetActivePageConfig(PageContent::MakeRecord("castle"));
    Step(3);
    ASSERT_TRUE(icon->texture);
    EXPECT_GT(icon->texture->Height(), icon->texture->Width()) << "the castle's upright picture";
    engine::BackgroundWriter::Flush();
    Canvas()->SetActivePageConfig(PageContent::MakeRecord("unicorn"));
    Step(3);
    // At least a twentieth of the picture must be red: one of 400 x 300 would need more than 6000
    // such pixels.
    EXPECT_GT(redPixels(), icon->texture->Width() * icon->texture->Height() / 20)
        << "the unicorn's button shows the red patch";
}

// A window resized on the coloring screen frames the page again as a start at that size does,
// even from a zoomed-in view.
TEST_F(ColoringScene, AWindowResizeFramesThePageAgainAsAtStart) {
    struct View {
        engine::Rect rect;
        float size;
    };
    // Returns the values by copy, so a view taken from one engine can still be compared after that
    // engine has stopped.
    const auto view = [] {
        return View{engine::Camera::main()->pixelRect(), engine::Camera::main()->orthographicSize};
    };
    // Two runs for each size: one started at that size as the reference, then one started at the
    // default size and resized to it.
    for (const glm::ivec2 to :
         {glm::ivec2{1024, 768}, glm::ivec2{1920, 1080}, glm::ivec2{800, 1000}}) {
        SCOPED_TRACE(std::to_string(to.x) + "x" + std::to_string(to.y));
        SetUp();
        build = BuildColoringScene;
        engine::AppConfig config;
        config.width = to.x;
        config.height = to.y;
        StartEngine(config);
        Step(2);
        const View fresh = view();
        StopEngine();

        SetUp();
        build = BuildColoringScene;
        StartEngine();
        Step(2);
        auto* controller = Scene()
                               .Find("CanvasCamera")
                               ->GetComponent<Tintwork::Controllers::ScreenCameraController>();
        // Halving the size zooms in twofold, and the next line moves the camera off centre. The
        // resize has to undo both, or the comparison with the fresh start fails.
        controller->cameraSize.SetCameraNewOrthoSize(engine::Camera::main()->orthographicSize *
                                                     0.5f);
        engine::Camera::main()->transform()->SetLocalPosition({120, 40, 0});
        // Changes the size under the running scene; the frames that follow let the layout and the
        // camera settle before the view is read.
        engine::Screen::SetSize(to.x, to.y);
        Step(2);
        const View resized = view();
        // Half a pixel of slack allows for rounding in the layout, while a strip of the wrong
        // width would still show.
        EXPECT_NEAR(resized.rect.x, fresh.rect.x, 0.5f);
        EXPECT_NEAR(resized.rect.y, fresh.rect.y, 0.5f);
        EXPECT_NEAR(resized.rect.width, fresh.rect.width, 0.5f);
        EXPECT_NEAR(resized.rect.height, fresh.rect.height, 0.5f);
        EXPECT_NEAR(resized.size, fresh.size, 0.01f);
        // The local origin is the page's centre, so a length near zero shows that the shift by
        // (120, 40) is gone.
        EXPECT_NEAR(glm::length(engine::Camera::main()->transform()->LocalPosition()), 0.0f, 0.01f)
            << "centred on the page";
        StopEngine();
    }
}

}  // namespace
