/*
 * Turns a pointer position into hits on one canvas's graphics, appended to the caller's list with
 * the topmost first. Raycast gathers the graphics whose own test passes, sorts them by their place
 * in the canvas's list, then works out a world position and distance for each, where a camera may
 * still rule some out. The small getters read the same canvas and fall back to null, false or 0
 * without one.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/scene2d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

bool GraphicRaycaster::isOverlay() const {
    Canvas* c = canvas();
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    return c ? c->sortingOrder : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    Camera* camera = c->eventCamera();
    if (c->renderMode == RenderMode::WorldSpace) {
        if (!camera) return;
        // Only pointers inside the camera's part of the screen see its world.
        if (!camera->pixelRect().Contains(eventData.position)) return;
    }
    hits.clear();
    const auto& entries = c->CollectGraphics();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Canvas::Entry& e = entries[i];
        if (!e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.graphic->Raycast(eventData.position, camera))
            hits.push_back({static_cast<int>(i), e.graphic});
    }
    // Depth is the position in the collected entries, so descending order puts the last one first;
    // positions are unique, so no ties arise.
    std::sort(hits.begin(), hits.end(),
              [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& h : hits) {
        const RectTransform* rt = h.graphic->rectTransform();
        glm::vec3 world(eventData.position, 0.0f);
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, eventData.position, camera,
                                                                 world);
        float distance = 0;
        if (camera) {
            glm::vec3 forward = camera->transform()->Rotation() * glm::vec3(0, 0, 1);
            glm::vec3 facing = rt->Rotation() * glm::vec3(0, 0, 1);
            // A graphic turned 60 degrees gives 0.5 and stays; one seen edge-on gives 0 and is
            // dropped.
            if (ignoreReversedGraphics && glm::dot(forward, facing) <= 0) continue;
            // Depth along the view axis, not straight-line distance: from a camera at (0, 0, -10)
            // looking along +z, a point at (3, 4, 0) gives 10.
            distance = glm::dot(world - camera->transform()->Position(), forward);
            if (distance < 0) continue;  // behind the camera
        }
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.module = this;
        r.distance = distance;
        // Counts what the caller's list already holds, since results is appended to and not
        // cleared here.
        r.index = static_cast<float>(results.size());
        r.depth = h.depth;
        r.sortingLayer = c->sortingLayerID;
        r.sortingOrder = c->sortingOrder;
        r.worldPosition = world;
        r.worldNormal = -(rt->Rotation() * glm::vec3(0, 0, 1));
        r.screenPosition = eventData.position;
        results.push_back(std::move(r));
    }
}

}  // namespace engine
