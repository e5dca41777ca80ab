/*
 * Ties a camera to the page shown on a canvas. Start hands both to the size handler, attaches the
 * command buffer to the camera and subscribes to page changes. From then on Update turns wheel
 * movement over the viewport into a new orthographic size and steps the handler, while a sequence
 * empties the buffer as each frame ends. OnDestroy drops the subscription.
 */
#include "tintwork/controllers/screen_camera_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "tintwork/controllers/canvas_controller.h"

namespace Tintwork::Controllers {

void ScreenCameraController::Start() {
    if (!canvas)
        engine::Log::Error("you have to provide link to the Canvas for this component", this);
    Camera = GetComponent<engine::Camera>();
    if (!Camera) engine::Log::Info("you have to add camera component to this object", this);
    cameraSize.Init(Camera, canvas.Get());
    CommandBuffer = std::make_shared<engine::CommandBuffer>(gameObject()->name);
    if (Camera) Camera->AddCommandBuffer(CommandBuffer);
    if (canvas)
        canvas->OnPageChange.Add(
            [this](Canvas::Configs::IPageConfig*) { cameraSize.SetupCameraViewPort(); }, this);
    // Set only here, so an OnEnable that comes before Start launches nothing and the clearing
    // sequence is not running twice.
    started = true;
    StartSequence(ClearCommandsAtFrameEnd());
}

void ScreenCameraController::OnEnable() {
    // Sequences stop with the component; a later enable starts the clearing again.
    if (started) StartSequence(ClearCommandsAtFrameEnd());
}

engine::Sequence ScreenCameraController::ClearCommandsAtFrameEnd() {
    for (;;) {
        co_await engine::EndOfFrame{};
        if (CommandBuffer) CommandBuffer->Clear();
    }
}

void ScreenCameraController::Update() {
    if (zoomOnMouseScroll && Camera && canvas) {
        const glm::vec3 mouse = engine::Input::mousePosition();
        if (Camera->pixelRect().Contains({mouse.x, mouse.y})) {
            const float d = engine::Input::mouseScrollDelta().y * 100;
            if (d != 0) {
                // A positive scroll makes the size smaller, which zooms in: a delta of 1 gives d =
                // 100, so size 500 becomes a request for 400.
                cameraSize.SetCameraNewOrthoSize(Camera->orthographicSize - d);
                cameraSize.CheckBounds();
            }
        }
    }
    cameraSize.FrameStep();
}

void ScreenCameraController::OnDestroy() {
    if (canvas) canvas->OnPageChange.RemoveOwner(this);
}

void SplitScreenCameraAspectController::Start() {
    cam = GetComponent<engine::Camera>();
}

void SplitScreenCameraAspectController::Update() {
    if (cam && engine::Screen::Height() > 0)
        cam->SetAspect(engine::Screen::Width() * 0.5f /
                       static_cast<float>(engine::Screen::Height()));
}

}  // namespace Tintwork::Controllers
