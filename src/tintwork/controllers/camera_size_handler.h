#pragma once
// Frames the page with the canvas camera: fits the whole page into the viewport, zooms
// between that and the canvas's largest zoom-in, and glides the camera back (an eased move)
// whenever the view shows more than canvasMargin beyond the page.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene2d/rect.h"
#include "tintwork/controllers/camera_orientation.h"
#include "tintwork/utils/tween_type.h"

namespace engine {
class Camera;
}

namespace Tintwork::Controllers {

class CanvasController;

// Pixels cut off each side of the viewport (tool bars).
struct ViewPortOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class CameraSizeHandler {
  public:
    CameraOrientation orientation = CameraOrientation::Horizontal;
    engine::Color backgroundColor{0.5f, 0.5f, 0.5f, 1};
    engine::Rect viewPortRect{0, 0, 1, 1};
    ViewPortOffset viewPortOffset;
    glm::vec2 canvasMargin{22, 22};
    float movementTime = 0.3f;
    Utils::TweenType movementType = Utils::TweenType::EaseInQuad;
    engine::Camera* camera = nullptr;
    glm::vec3 cameraMoveVector{0};
    engine::Ref<CanvasController> canvas;
    float easeTime = 0;
    bool enabled = false;
    glm::vec3 startPosition{0};

    void Init(engine::Camera* camera, CanvasController* canvas);
    void SetupCameraParameters();
    // The viewport (with its insets) first, then the size that shows the whole page in it.
    void SetupCameraViewPort();
    void ResetSize() { SetupCameraViewPort(); }
    // Clamped between the fitting size and the fitting size over the largest zoom-in.
    void SetCameraNewOrthoSize(float newSize);
    void CheckBounds();
    // Advances a running glide; the owner calls it once per frame.
    void FrameStep();
    void ForceDisableMove() { enabled = false; }

    // The orthographic size that shows the whole page in the current viewport.
    float FitSize() const;

    // Rotation about the view axis of each orientation, in degrees.
    static const std::array<float, 4>& OrientationRotations();
};

}  // namespace Tintwork::Controllers
