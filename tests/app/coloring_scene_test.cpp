// The coloring scene as the app assembles it, and --page.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/coloring_scene_builder.h"
#include "app/command_line.h"
#include "app/page_content.h"
#include "engine/core/scene.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"
#include "tintwork/tools/line_config.h"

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

// The brush size dots: a tap sets the line's size and the golden ring moves onto the dot.
TEST_F(ColoringScene, ABrushSizeTapSetsTheSizeAndRingsItsDot) {
    build = BuildColoringScene;
    StartEngine();
    Step(1);
    auto* line = Scene().Find("CanvasCamera")->GetComponent<Tintwork::Tools::LineConfig>();
    ASSERT_TRUE(line);
    auto centre = [this](const char* name) {
        glm::vec3 c[4];
        Scene().Find(name)->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    };
    EXPECT_LT(glm::distance(centre("SizeHighlight"), centre("Size1")), 0.5f) << "the middle size is in use at start";
    const struct {
        const char* dot;
        float scale;
    } cases[] = {{"Size0", 0.5f}, {"Size2", 2.0f}, {"Size1", 1.0f}};
    for (const auto& c : cases) {
        Scene().Find(c.dot)->GetComponent<engine::Button>()->onClick.Invoke();
        Step(1);
        EXPECT_EQ(line->scale, c.scale) << c.dot;
        EXPECT_LT(glm::distance(centre("SizeHighlight"), centre(c.dot)), 0.5f) << c.dot;
    }
}

}  // namespace
