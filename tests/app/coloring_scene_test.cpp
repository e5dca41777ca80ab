// The coloring scene as the app assembles it, and --page.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/coloring_brushes.h"
#include "app/coloring_scene_builder.h"
#include "app/command_line.h"
#include "app/page_content.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/object_locator.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/ui/ui_module.h"
#include "tintwork/controllers/physics_target_input_controller.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"

using Tintwork::Canvas::AppData;
using Tintwork::Canvas::Configs::Extensions;

namespace {

class ColoringScene : public apptest::AppFixture {
protected:
    static CommandLine Line(std::vector<std::string> args) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(CommandLine::Parse(args, cl, error), CommandLine::Outcome::Run) << error;
        return cl;
    }
    Tintwork::Controllers::CanvasController* Canvas() {
        return Scene().Find("TintworkCanvas")->GetComponent<Tintwork::Controllers::CanvasController>();
    }
};

TEST_F(ColoringScene, PageOnTheCommandLineHandsThePageOverAndStartsTheColoringScene) {
    std::string error;
    CommandLine cl = Line({"--page", "castle"});
    ASSERT_TRUE(ConfigureColoringStart(cl, error)) << error;
    EXPECT_EQ(cl.app.startScene, "Coloring2.0");
    EXPECT_EQ(Extensions::GetName(AppData::SelectedPageConfig().get()), "castle");

    CommandLine withScene = Line({"--scene", "0", "--page", "blank"});
    ASSERT_TRUE(ConfigureColoringStart(withScene, error)) << error;
    EXPECT_EQ(withScene.app.startScene, "0");

    CommandLine unknown = Line({"--page", "Castle"});  // names are exact
    EXPECT_FALSE(ConfigureColoringStart(unknown, error));
    EXPECT_NE(error.find("unknown page \"Castle\""), std::string::npos) << error;
    for (const PageRecord& p : PageContent::Pages()) EXPECT_NE(error.find(p.name), std::string::npos) << p.name;
}

TEST_F(ColoringScene, OpensTheStartPageFittedByItsCamera) {
    build = BuildColoringScene;
    StartEngine();
    Step(1);
    EXPECT_EQ(Extensions::GetName(Canvas()->PageConfig().get()), std::string(PageContent::kStartPage));
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->GetComponent<Tintwork::Controllers::ScreenCameraController>());
    EXPECT_NEAR(camera->orthographicSize, 384, 1e-3f);
    EXPECT_EQ(Canvas()->UndoManager()->EntryCount(), 1);
}

TEST_F(ColoringScene, AHandedOverPageOpensInsteadOfTheStartPage) {
    AppData::SelectedPageConfig() = PageContent::MakeRecord("castle");
    build = BuildColoringScene;
    StartEngine();
    Step(1);
    EXPECT_EQ(Extensions::GetName(Canvas()->PageConfig().get()), "castle");
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, 512, 1e-3f);
    EXPECT_FALSE(AppData::SelectedPageConfig());
}

// The coloring scene with touches through the input, UI and rendering modules.
class ColoringSceneTouch : public apptest::AppFixture {
protected:
    void AddModules(engine::Application& application) override {
        application.AddModule(std::make_unique<engine::InputModule>());
        application.AddModule(std::make_unique<engine::RenderModule>());
        application.AddModule(std::make_unique<engine::UIModule>());
    }
    glm::vec2 Centre(const char* name) {
        glm::vec2 p{0, 0};
        EXPECT_TRUE(engine::ObjectLocator::Current()->ScreenCentre(name, p)) << name;
        return p;
    }
};

// The screen's tool bar and palettes are made after the canvas input: a second finger on a
// colour while the first draws must not change the stroke's colour.
TEST_F(ColoringSceneTouch, APaletteTakesNoTapsWhileAFingerDrawsAndTakesThemAfter) {
    build = BuildColoringScene;
    StartEngine();
    Step(2);
    auto* line = engine::Camera::main()->GetComponent<Tintwork::Tools::LineConfig>();
    ASSERT_TRUE(line);
    const engine::Color before = line->color.Color();
    const glm::vec2 page = glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
    const glm::vec2 swatch = Centre("ColorButton3");
    engine::Input::InjectTouch(0, page, engine::TouchPhase::Began);
    Step();
    for (int i = 1; i <= 5; ++i) {
        engine::Input::InjectTouch(0, page + glm::vec2(10.0f * i, 0), engine::TouchPhase::Moved);
        Step();
    }
    auto* input = Scene().Find("PaintingTool")->GetComponent<ColoringBrushes>()->input;
    ASSERT_EQ(input->ContextByLineId.size(), 1u);  // the stroke is under way
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Began);
    Step();
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Ended);
    Step(3);
    EXPECT_EQ(line->color.Color(), before);
    engine::Input::InjectTouch(0, page + glm::vec2(50, 0), engine::TouchPhase::Ended);
    Step();
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Began);
    Step();
    engine::Input::InjectTouch(1, swatch, engine::TouchPhase::Ended);
    Step(3);
    EXPECT_NE(line->color.Color(), before);
}

}  // namespace
