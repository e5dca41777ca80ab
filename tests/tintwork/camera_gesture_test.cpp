// The two-finger camera gesture: a brush whose chain moves the canvas camera.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "tintwork/canvas/configs/blank_page_config.h"
#include "tintwork/controllers/canvas_stroke_target.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"
#include "tintwork/support/canvas_fixture.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/filters/camera_controll_filter.h"
#include "tintwork/tools/line_config.h"

using namespace Tintwork::Canvas::Configs;
using Tintwork::Controllers::ScreenCameraController;

namespace {

// Puts the camera, its controller, the input controller and the line on one object under a rig.
// The tests then call BeginLine, ContinueLine and EndLine themselves, with the finger number
// first, instead of sending real touches.
class CameraGesture : public tintworktest::CanvasFixture {
  protected:
    engine::Camera* camera = nullptr;
    ScreenCameraController* view = nullptr;
    Tintwork::Controllers::InputController* input = nullptr;
    Tintwork::Tools::LineConfig* line = nullptr;
    std::unique_ptr<Tintwork::Controllers::CanvasStrokeTarget> target;
    std::shared_ptr<Tintwork::Tools::Brush> brush = std::make_shared<Tintwork::Tools::Brush>();

    void SetUp() override {
        CanvasFixture::SetUp();
        StartCanvas(std::make_shared<BlankPageConfig>(PagePath("sheets/gesture", 1), 1024, 768));
        engine::GameObject* rig = engine::CreateGameObject("CameraRig");
        rig->transform()->SetPosition({0, 0, -500});
        engine::GameObject* object = engine::CreateGameObject("CanvasCamera", rig->transform());
        camera = object->AddComponent<engine::Camera>();
        view = object->AddComponent<ScreenCameraController>();
        view->canvas = canvas;
        input = object->AddComponent<Tintwork::Controllers::InputController>();
        line = object->AddComponent<Tintwork::Tools::LineConfig>();
        Step(1);
        target = std::make_unique<Tintwork::Controllers::CanvasStrokeTarget>(canvas);
        // The input controller gets a plain pointer, so the fixture owns the target and has to
        // keep it for as long as lines are fed in.
        input->canvas = target.get();
        input->requireEventSystem = false;
        // The camera filter is the whole chain of this brush, so a stroke moves the view and no
        // drawing filter runs.
        brush->startFilter = brush->Add<Tintwork::Tools::Filters::CameraControllFilter>();
        line->brush = brush;
    }
    // Converts through the camera as it stands now, so the same screen point gives another world
    // point once the camera has moved or zoomed.
    glm::vec2 World(glm::vec2 screen) const {
        return glm::vec2(camera->ScreenToWorldPoint({screen, 0}));
    }
};

TEST_F(CameraGesture, OneFingerPansAndKeepsTheTouchedPointUnderIt) {
    view->cameraSize.SetCameraNewOrthoSize(100);  // zoomed in, so a pan stays in bounds
    const glm::vec2 screen{640, 360};
    const glm::vec2 landed = World(screen);
    input->BeginLine(line, 0, landed, camera, false);
    for (int i = 1; i <= 5; ++i) {
        const glm::vec2 at = screen + glm::vec2(20.0f * i, 0);
        // The argument is converted with the camera as the previous move left it; the checks after
        // the call convert again with the moved camera and must find the point first touched.
        input->ContinueLine(0, World(at), camera, false);
        EXPECT_NEAR(World(at).x, landed.x, 0.05f) << i;
        EXPECT_NEAR(World(at).y, landed.y, 0.05f) << i;
    }
    EXPECT_NEAR(camera->orthographicSize, 100, 1e-3f);  // one finger never zooms
    // The finger went right, so the camera has to go left to keep the touched point under it.
    EXPECT_LT(camera->transform()->Position().x, -10);
}

TEST_F(CameraGesture, SpreadingTwoFingersZoomsWithinTheCameraLimits) {
    // Read before the size is changed, because the closest zoom allowed is a fifth of this
    // starting size.
    const float fit = camera->orthographicSize;
    view->cameraSize.SetCameraNewOrthoSize(200);
    const glm::vec2 a{600, 300}, b{680, 420};
    input->BeginLine(line, 0, World(a), camera, false);
    input->BeginLine(line, 1, World(b), camera, false);
    input->ContinueLine(0, World(a), camera, false);  // the second finger made the start
    input->ContinueLine(1, World(b + glm::vec2(0, 30)), camera, false);  // spread 30 px upwards
    // The size falls by the 30 px added to the vertical gap, 200 - 30 = 170. The straight distance
    // between the fingers grows only from about 144 to 170 px, which would give a smaller change.
    EXPECT_NEAR(camera->orthographicSize, 170, 1e-3f);
    // Unlimited, a spread of this length would push the size below zero.
    input->ContinueLine(1, World(b + glm::vec2(0, 1000)), camera, false);
    EXPECT_NEAR(camera->orthographicSize, fit / 5, 1e-3f);  // no closer than the limit
    // The finger lifts at b, far from its last reported place 1000 px higher, and that difference
    // must not count as a pinch.
    input->EndLine(1, World(b));
    EXPECT_NEAR(camera->orthographicSize, fit / 5,
                1e-3f);  // a finger lifting restarts without a jump
    input->EndLine(0, World(a));
}

}  // namespace
