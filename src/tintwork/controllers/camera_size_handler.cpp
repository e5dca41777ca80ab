/*
 * Sets the canvas camera's rotation, viewport and zoom, and eases it back towards the page. Init
 * stores the camera and canvas, then applies the viewport and fitting size. Zooming changes only
 * the orthographic size; CheckBounds then works out a target position and arms a glide, which
 * FrameStep plays through the shared start, vector and time fields.
 */
#include "tintwork/controllers/camera_size_handler.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/utils/tween.h"

namespace Tintwork::Controllers {

// Indexed by CameraOrientation's values, so both orders must agree: Vertical90 is 2 and reads 90.
const std::array<float, 4>& CameraSizeHandler::OrientationRotations() {
    static const std::array<float, 4> rotations = {0.0f, 180.0f, 90.0f, -90.0f};
    return rotations;
}

void CameraSizeHandler::Init(engine::Camera* cam, CanvasController* c) {
    camera = cam;
    canvas = c;
    SetupCameraParameters();
}

void CameraSizeHandler::SetupCameraParameters() {
    if (!camera) return;
    engine::Transform* t = camera->transform();
    t->SetLocalPosition({0, 0, 0});
    camera->ResetAspect();
    // The mask keeps the index inside the four entries; a value of 5 would read entry 1.
    t->SetLocalEulerAngles({0, 0, OrientationRotations()[static_cast<size_t>(orientation) & 3]});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = backgroundColor;
    SetupCameraViewPort();
}

float CameraSizeHandler::FitSize() const {
    if (!camera || !canvas) return 1;
    const glm::vec2 size(canvas->Size());
    // After a quarter turn the page's width runs along the view's height.
    if (orientation == CameraOrientation::Vertical90 ||
        orientation == CameraOrientation::VerticalMinus90)
        return size.x / 2;
    // A 1000 x 800 page at aspect 1 needs max(400, 500) = 500.
    const float aspect = camera->aspect();
    // The whole page: half its height, or more when the viewport is relatively narrower than
    // the page (a landscape viewport narrowed by tool bars included).
    return std::max(size.y / 2, size.x / aspect / 2);
}

void CameraSizeHandler::SetupCameraViewPort() {
    if (!camera) return;
    // Starting from the full rectangle keeps the insets from adding up over repeated calls.
    camera->rect = viewPortRect;
    engine::Rect pixels = camera->pixelRect();
    pixels.x += viewPortOffset.left;
    pixels.y += viewPortOffset.bottom;
    pixels.width -= viewPortOffset.left + viewPortOffset.right;
    pixels.height -= viewPortOffset.top + viewPortOffset.bottom;
    camera->SetPixelRect(pixels);
    camera->orthographicSize = FitSize();
}

void CameraSizeHandler::SetCameraNewOrthoSize(float newSize) {
    if (!camera || !canvas) return;
    const float fit = FitSize();
    const float smallest = fit / (canvas->camMaxZoomInPercent / 100.0f);
    // With fit 400 and 500 percent the range is 80 to 400. Below 100 percent smallest exceeds fit,
    // and std::clamp needs ordered bounds.
    camera->orthographicSize = std::clamp(newSize, std::min(smallest, fit), fit);
}

void CameraSizeHandler::CheckBounds() {
    if (!camera || !canvas) return;
    const glm::vec3 c = canvas->transform()->Position();
    const glm::vec2 size(canvas->Size());
    const float s = camera->orthographicSize;
    const float e = s * camera->aspect();
    const glm::vec3 p = camera->transform()->Position();
    float x = e >= size.x / 2 ? c.x : p.x;
    float y = s >= size.y / 2 ? c.y : p.y;
    // Limits for the camera's centre: width 800 around 0, margin 22 and e 200 give -222 to 222.
    const float x0 = c.x - size.x / 2 - canvasMargin.x + e,
                x1 = c.x + size.x / 2 + canvasMargin.x - e;
    const float y0 = c.y - size.y / 2 - canvasMargin.y + s,
                y1 = c.y + size.y / 2 + canvasMargin.y - s;
    // A view wider than page and margins swaps the limits, hence min and max.
    x = std::clamp(x, std::min(x0, x1), std::max(x0, x1));
    y = std::clamp(y, std::min(y0, y1), std::max(y0, y1));
    startPosition = p;
    cameraMoveVector = glm::vec3(x, y, p.z) - startPosition;
    easeTime = 0;
    // A zero vector also stops a glide already running.
    enabled = cameraMoveVector != glm::vec3(0);
}

void CameraSizeHandler::FrameStep() {
    if (!enabled || !camera) return;
    engine::Transform* t = camera->transform();
    // Ends exactly on the target, whatever the last frame's length.
    if (easeTime > movementTime) {
        enabled = false;
        t->SetPosition(startPosition + cameraMoveVector);
        return;
    }
    t->SetPosition(Utils::Tween::ChangeVector(easeTime, startPosition, cameraMoveVector,
                                              movementTime, movementType));
    easeTime += engine::Time::deltaTime();
}

}  // namespace Tintwork::Controllers
