/*
 * Turns a pointer position into a world point through the camera on this object and tests the
 * colliders of the active and the persistent scene against it. Hits gather in a scratch list, are
 * sorted by their depth from the camera and then appended to the caller's list. That list is not
 * cleared here, so hits already in it stay in front.
 */
#include "engine/ui/physics2d_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

Camera* Physics2DRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

int Physics2DRaycaster::sortOrderPriority() const {
    return 0;
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    if (!camera || !camera->isActiveAndEnabled()) return;
    if (!camera->pixelRect().Contains(eventData.position)) return;
    glm::vec3 world = camera->ScreenToWorldPoint({eventData.position, 0.0f});
    glm::vec3 cameraPosition = camera->transform()->Position();

    colliders.clear();
    if (Scene* s = SceneManager::GetActiveScene()) s->FindObjectsOfType<Collider2D>(colliders);
    if (Scene* p = SceneManager::PersistentScene()) p->FindObjectsOfType<Collider2D>(colliders);
    found.clear();
    uint32_t mask = camera->cullingMask & eventMask;
    for (Collider2D* c : colliders) {
        GameObject* go = c->gameObject();
        // The range test must come before the shift, which is undefined for a negative layer or
        // one of 32 and up. Layer 5 is tested with bit 0x20.
        if (!c->enabled() || go->layer < 0 || go->layer >= 32 || !(mask & (1u << go->layer)))
            continue;
        if (!c->OverlapPoint(glm::vec2(world))) continue;
        glm::vec3 at(world.x, world.y, c->transform()->Position().z);
        RaycastResult r;
        r.gameObject = go;
        r.module = this;
        // Only z counts: a camera at z -10 and a collider at z 2 are 12 apart, however far the
        // point lies to the side.
        r.distance = std::fabs(at.z - cameraPosition.z);
        r.worldPosition = at;
        r.worldNormal = {0.0f, 0.0f, -1.0f};
        r.screenPosition = eventData.position;
        found.push_back(std::move(r));
    }
    // Stable, so colliders at equal distance keep the order they were found in.
    std::stable_sort(
        found.begin(), found.end(),
        [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    for (RaycastResult& r : found) {
        // Counts on from the hits already there: after 3 earlier ones the first here gets 3.
        r.index = static_cast<float>(results.size());
        results.push_back(std::move(r));
    }
}

}  // namespace engine
