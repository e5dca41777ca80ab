#pragma once
// The canvas camera's component: fits the page when it starts and on every page change,
// zooms with the mouse wheel over its own viewport, runs the glide back into bounds, and
// carries a list of drawing commands that others fill for one frame (emptied at the end of
// every frame).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/command_buffer.h"
#include "tintwork/controllers/camera_size_handler.h"

namespace engine {
class Camera;
}

namespace Tintwork::Controllers {

class CanvasController;

class ScreenCameraController : public engine::Component {
  public:
    bool zoomOnMouseScroll = true;
    CameraSizeHandler cameraSize;
    engine::Camera* Camera = nullptr;
    std::shared_ptr<engine::CommandBuffer> CommandBuffer;
    engine::Ref<CanvasController> canvas;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Sequence ClearCommandsAtFrameEnd();
    bool started = false;
};

// Keeps a camera at half the screen's width, for two cameras side by side.
class SplitScreenCameraAspectController : public engine::Component {
  public:
    engine::Camera* cam = nullptr;
    void Start() override;
    void Update() override;
};

}  // namespace Tintwork::Controllers
