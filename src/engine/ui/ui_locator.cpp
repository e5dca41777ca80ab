/*
 * Finds where objects lie on the screen and what a tap would hit. The overloads taking a name look
 * the object up and hand over to those taking an object. Centre and ScreenRect resolve the root
 * canvas through SeenRoot before they read any world position, while Reaches asks the current
 * event system for a raycast.
 */
#include "engine/ui/ui_locator.h"

#include <glm/common.hpp>

#include "engine/core/scene_manager.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

bool UILocator::Centre(std::string_view name, glm::vec2& point) {
    GameObject* go = FindGameObject(name);
    // When the name isn't found, `point` keeps its old value.
    return go && Centre(*go, point);
}

bool UILocator::TapReaches(std::string_view name, glm::vec2 point) const {
    GameObject* target = FindGameObject(name);
    return target && Reaches(*target, point);
}

bool UILocator::ScreenSize(std::string_view name, glm::vec2& size) const {
    GameObject* go = FindGameObject(name);
    Rect rect;
    if (!go || !ScreenRect(*go, rect)) return false;
    size = {rect.width, rect.height};
    return true;
}

bool UILocator::Reaches(const GameObject& object, glm::vec2 point) {
    const GameObject* target = &object;
    EventSystem* system = EventSystem::current();
    if (!system) return false;
    PointerEventData data(system);
    data.position = point;
    std::vector<RaycastResult> hits;
    system->RaycastAll(data, hits);
    // Only the front hit counts: an object covered by something else is not reached, even if it
    // appears further down the list.
    if (hits.empty() || !hits.front().gameObject) return false;
    // Climbs from the hit object to its ancestors, so a hit on a button's label also counts as
    // reaching the button.
    for (Transform* t = hits.front().gameObject->transform(); t; t = t->Parent())
        if (t->gameObject() == target) return true;
    return false;
}

namespace {

// The root canvas of a UI object, fitted to the screen; null when it has none or no camera
// sees it.
Canvas* SeenRoot(RectTransform* rt, Camera*& camera) {
    // The walk goes on to the top of the hierarchy and each canvas found replaces the one before,
    // so nested canvases resolve to the outermost.
    Canvas* root = nullptr;
    for (Transform* t = rt; t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    if (!root) return nullptr;
    // Called for its side effect, the fitting; it has to happen before the callers read corners or
    // centres, which depend on the canvas's size.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay)
        root->CollectGraphics();  // fits it to the screen
    camera = root->eventCamera();
    // Only a world-space canvas is refused without a camera. For the other modes a null camera is
    // passed on to WorldToScreenPoint.
    if (root->renderMode == RenderMode::WorldSpace && !camera) return nullptr;
    return root;
}

}  // namespace

bool UILocator::Centre(const GameObject& object, glm::vec2& point) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return false;
    // The kind of transform decides the route: a RectTransform is seen through its canvas, any
    // other through the main camera.
    if (auto* rt = dynamic_cast<RectTransform*>(object.transform())) {
        Camera* camera = nullptr;
        if (!SeenRoot(rt, camera)) return false;
        point = RectTransformUtility::WorldToScreenPoint(camera, rt->WorldPointOf({0.5f, 0.5f}));
        return true;
    }
    Camera* camera = Camera::main();
    if (!camera) return false;
    point = glm::vec2(camera->WorldToScreenPoint(object.transform()->Position()));
    return true;
}

bool UILocator::ScreenRect(const GameObject& object, Rect& rect) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return false;
    auto* rt = dynamic_cast<RectTransform*>(object.transform());
    Camera* camera = nullptr;
    // The null check must come first, since SeenRoot starts its walk from `rt`.
    if (!rt || !SeenRoot(rt, camera)) return false;
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Bounds are taken over all four corners because a rotated rectangle has no fixed lowest or
    // highest one. A square with sides of 100 pixels turned by 45 degrees gives a box of about 141
    // by 141.
    glm::vec2 lo = RectTransformUtility::WorldToScreenPoint(camera, corners[0]), hi = lo;
    for (const glm::vec3& c : corners) {
        const glm::vec2 p = RectTransformUtility::WorldToScreenPoint(camera, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

}  // namespace engine
