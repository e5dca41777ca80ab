/*
 * Tests how a camera is fitted to a drawing page, limited in zoom, pulled back after a pan and
 * given a per-frame command buffer. The fixture builds a canvas and a camera object, links the two
 * and runs one frame, which leaves the page fitted to a 1280 x 720 frame. The tests then change
 * the size handler, the canvas or the input and read the result back from the camera. Glides
 * advance only as frames are stepped, so their timing is counted in frames.
 */
#include "tintwork/controllers/screen_camera_controller.h"

#include <gtest/gtest.h>

#include "app/page_content.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/support/canvas_fixture.h"

using namespace Tintwork::Canvas::Configs;
using Tintwork::Controllers::CameraOrientation;
using Tintwork::Controllers::CameraSizeHandler;
using Tintwork::Controllers::ScreenCameraController;

namespace {

class CanvasCamera : public tintworktest::CanvasFixture {
  protected:
    engine::Camera* camera = nullptr;
    ScreenCameraController* controller = nullptr;

    // Call this before Size(), X() or Y(), since camera and controller are null until then. The
    // canvas link must be set before the first Step, because the controller looks for it when it
    // starts.
    void Start(int w, int h) {
        StartCanvas(std::make_shared<BlankPageConfig>(PagePath("sheets/cam", 1), w, h));
        engine::GameObject* rig = engine::CreateGameObject("CameraRig");
        // The camera is a child of this rig and takes its depth of -500, so tests that move the
        // camera pass the same z.
        rig->transform()->SetPosition({0, 0, -500});
        engine::GameObject* object = engine::CreateGameObject("CanvasCamera", rig->transform());
        camera = object->AddComponent<engine::Camera>();
        controller = object->AddComponent<ScreenCameraController>();
        controller->canvas = canvas;
        Step(1);  // Start fits the page
    }
    CameraSizeHandler& Size() { return controller->cameraSize; }
    float X() const { return camera->transform()->Position().x; }
    float Y() const { return camera->transform()->Position().y; }
};

TEST_F(CanvasCamera, FitsTheWholePageIntoTheViewport) {
    Start(1024, 768);
    struct Case {
        const char* what;
        float rectWidth;  // of the 1280 x 720 frame
        // In pixels, taken off after the fraction: 1280 * 1 - 416 leaves 864, and 864 / 720 is the
        // aspect of 1.2.
        float insetLeft;
        CameraOrientation orientation;
        float expected;
    };
    // The size is half the visible height. In a viewport wider than the page the height decides:
    // 768 / 2 = 384. In a narrower one the width does: 1024 / 0.5 / 2 = 1024. A quarter turn makes
    // the page 1024 high, hence 512.
    const Case cases[] = {
        {"landscape", 1, 0, CameraOrientation::Horizontal, 384},
        {"upside down", 1, 0, CameraOrientation::Horizontal180, 384},
        {"portrait of aspect 0.5", 360.0f / 1280, 0, CameraOrientation::Horizontal, 1024},
        // Narrowed by a tool bar to aspect 1.2, below the page's 1.33: the whole width shows.
        {"narrowed landscape", 1, 416, CameraOrientation::Horizontal, 1024 / 1.2f / 2},
        {"turned a quarter", 1, 0, CameraOrientation::Vertical90, 512},
    };
    for (const Case& c : cases) {
        Size().viewPortRect = {0, 0, c.rectWidth, 1};
        Size().viewPortOffset = {c.insetLeft, 0, 0, 0};
        Size().orientation = c.orientation;
        Size().SetupCameraParameters();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3f) << c.what;
        EXPECT_NEAR(camera->pixelRect().width, 1280 * c.rectWidth - c.insetLeft, 1e-3f) << c.what;
    }
    // The last case, Vertical90, is still in force here.
    EXPECT_NEAR(camera->transform()->LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(CanvasCamera, APageChangeFitsTheNewPage) {
    Start(1024, 768);
    EXPECT_NEAR(camera->orthographicSize, 384, 1e-3f);
    // No frame is stepped before the check, so the refit has to happen within this call.
    canvas->SetActivePageConfig(PageContent::MakeRecord("castle"));
    EXPECT_NEAR(camera->orthographicSize, 512, 1e-3f);
}

TEST_F(CanvasCamera, ZoomStaysBetweenAFifthOfTheFitAndTheFit) {
    Start(1024, 768);
    Size().SetCameraNewOrthoSize(1);
    EXPECT_NEAR(camera->orthographicSize, 384 / 5.0f, 1e-3f);
    Size().SetCameraNewOrthoSize(5000);
    EXPECT_NEAR(camera->orthographicSize, 384, 1e-3f);
    // 200 percent allows half the fitting size, 384 / 2 = 192, in place of the fifth allowed
    // before.
    canvas->camMaxZoomInPercent = 200;
    Size().SetCameraNewOrthoSize(1);
    EXPECT_NEAR(camera->orthographicSize, 192, 1e-3f);
}

TEST_F(CanvasCamera, APanAtTheFittingSizeGlidesBackToTheCentreIn300ms) {
    Start(1024, 768);
    camera->transform()->SetPosition({0, 100, -500});
    Size().CheckBounds();
    ASSERT_TRUE(Size().enabled);
    // Each frame places the camera at the glide's time so far, then adds the frame: after
    // nine frames it stands at 8/60 s of 0.3 s, on the EaseInQuad curve.
    Step(9);
    EXPECT_NEAR(Y(), 100 - 100 * (8 / 18.0f) * (8 / 18.0f), 1e-3f);
    // 21 frames in all put the glide at 20/60 s, past its 0.3 s, so it has landed exactly on the
    // centre and switched itself off.
    Step(12);
    EXPECT_FALSE(Size().enabled);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(camera->transform()->Position().z, -500);
}

TEST_F(CanvasCamera, ZoomedInBeyondTheLeftEdgeItGlidesBackToTheMargin) {
    Start(1024, 768);
    Size().SetCameraNewOrthoSize(100);
    const float halfWidth = 100 * camera->aspect();
    // Puts the left edge of the view at -612, 100 units outside the page, whose own edge is at
    // -512. The glide leaves 22 of those units as a margin.
    camera->transform()->SetPosition({-512 - 100 + halfWidth, 0, -500});
    Size().CheckBounds();
    Step(30);
    EXPECT_NEAR(X() - halfWidth, -512 - 22, 1e-3f);
    EXPECT_EQ(Y(), 0);
    // Cut short: the camera stays where the glide had brought it.
    camera->transform()->SetPosition({600, 0, -500});
    Size().CheckBounds();
    Step(3);
    Size().ForceDisableMove();
    const float at = X();
    Step(30);
    EXPECT_EQ(X(), at);
}

TEST_F(CanvasCamera, TheWheelZoomsOnlyOverItsOwnViewport) {
    Start(1024, 768);
    Size().viewPortRect = {0, 0, 0.5f, 1};
    Size().SetupCameraViewPort();
    // Read after the viewport has changed, so both checks below are relative to the size in force
    // at that moment.
    const float fit = camera->orthographicSize;
    // The order matters: the input is injected, NewFrame takes it up, and Step then lets the
    // controller react to it.
    auto wheel = [&](glm::vec2 at) {
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectScroll({0, 1});
        engine::Input::NewFrame();
        Step(1);
    };
    wheel({960, 360});  // the other half of the screen
    EXPECT_EQ(camera->orthographicSize, fit);
    wheel({320, 360});
    EXPECT_NEAR(camera->orthographicSize, fit - 100, 1e-3f);
}

TEST_F(CanvasCamera, CommandsAddedInAFrameAreDrawnInThatFrameOnly) {
    Start(64, 64);
    ASSERT_TRUE(controller->CommandBuffer);
    EXPECT_EQ(controller->CommandBuffer->name, "CanvasCamera");
    EXPECT_EQ(camera->GetCommandBuffers().size(), 1u);
    controller->CommandBuffer->ClearRenderTarget(engine::Color::Red());
    Step(1);
    EXPECT_TRUE(controller->CommandBuffer->Empty());
    // Switching off and on must not leave the buffer filling up from frame to frame.
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    controller->CommandBuffer->ClearRenderTarget(engine::Color::Red());
    Step(1);
    EXPECT_TRUE(controller->CommandBuffer->Empty()) << "the clearing starts again when enabled";
}

TEST_F(CanvasCamera, WithoutACanvasItSaysSo) {
    // The object gets neither a canvas link nor a camera, and both messages must appear, so the
    // first problem found may not hide the second.
    StartCanvas(nullptr);
    engine::LogCapture log;
    engine::GameObject* object = engine::CreateGameObject("Lonely");
    object->AddComponent<ScreenCameraController>();
    Step(1);
    EXPECT_TRUE(log.Contains("you have to provide link to the Canvas for this component"));
    EXPECT_TRUE(log.Contains("you have to add camera component to this object"));
}

}  // namespace
