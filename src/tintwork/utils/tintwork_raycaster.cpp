#include "tintwork/utils/tintwork_raycaster.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/pointer_event_data.h"
#include "tintwork/controllers/canvas_controller.h"

namespace Tintwork::Utils {

engine::Camera* TintworkRaycaster::eventCamera() const {
    return GetComponent<engine::Camera>();
}

void TintworkRaycaster::Raycast(const engine::PointerEventData& eventData,
                                std::vector<engine::RaycastResult>& results) {
    engine::Camera* camera = eventCamera();
    if (!camera || !canvasController) return;
    // A pointer over another camera's part of the screen belongs to that camera.
    if (!camera->pixelRect().Contains(eventData.position)) return;
    engine::RaycastResult r;
    r.gameObject = gameObject();
    r.module = this;
    r.distance =
        glm::distance(camera->transform()->Position(), canvasController->transform()->Position());
    r.index = static_cast<float>(results.size());
    // The point under the pointer on the canvas's plane (the view is orthographic).
    r.worldPosition = camera->ScreenToWorldPoint({eventData.position, 0.0f});
    r.worldPosition.z = canvasController->transform()->Position().z;
    r.worldNormal = {0, 0, -1};
    r.screenPosition = eventData.position;
    results.push_back(std::move(r));
}

}  // namespace Tintwork::Utils
