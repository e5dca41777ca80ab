/*
 * Compares isEnabled with its value from the previous update and turns the difference into begin,
 * continue or end calls for one line id.
 */
#include "tintwork/controllers/drawing_object_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Controllers {

void DrawingObjectController::Update() {
    // previousStatus stays untouched on an early return, so an object enabled from the start
    // begins its line after the wait.
    if (engine::Time::frameCount() < 20) return;
    InputController* input = inputController.Get();
    if (!input) return;
    const glm::vec3 world = transform()->Position();
    const glm::vec2 p(world.x, world.y);
    if (isEnabled && previousStatus) input->ContinueLine(lineId, p, tintworkCamera.Get(), true);
    if (isEnabled && !previousStatus)
        input->BeginLine(lineConfig.Get(), lineId, p, tintworkCamera.Get(), false);
    if (!isEnabled && previousStatus) input->EndLine(lineId, p);
    previousStatus = isEnabled;
}

}  // namespace Tintwork::Controllers
