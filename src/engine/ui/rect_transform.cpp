/*
 * Works out a rectangle from its parent's rectangle, the anchors, the pivot and the size delta, as
 * a by-product of the local matrix. The setters store a value and invalidate; ComputeLocalMatrix
 * later fills cachedRect, and rect() asks for the world matrix first so that the cache is current.
 * Since the computation reads the parent's rect(), asking a child brings its parents up to date
 * too.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 v) {
    minAnchor = v;
    Invalidate();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    maxAnchor = v;
    Invalidate();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    minAnchor = min;
    maxAnchor = max;
    Invalidate();
}
void RectTransform::SetPivot(glm::vec2 v) {
    pivotPoint = v;
    Invalidate();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    SetLocalPosition({v.x, v.y, LocalPosition().z});
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    // Setting the same size again costs no invalidation.
    if (v == delta) return;
    delta = v;
    Invalidate();
}

glm::vec2 RectTransform::ParentSize() const {
    auto* parentRect = dynamic_cast<const RectTransform*>(Parent());
    return parentRect ? parentRect->rect().size() : glm::vec2(0.0f);
}

// With a parent rectangle (-100, -50, 200, 100), anchors (0, 0) to (1, 1), a delta of (-20, -20)
// and the pivot in the middle, the size is 180x80, the reference point (0, 0) and cachedRect (-90,
// -40, 180, 80). Without a parent rectangle the size is the delta alone.
glm::mat4 RectTransform::ComputeLocalMatrix() const {
    auto* parentRect = dynamic_cast<const RectTransform*>(Parent());
    glm::vec2 reference(0.0f);
    glm::vec2 size = delta;
    if (parentRect) {
        Rect pr = parentRect->rect();
        glm::vec2 span = maxAnchor - minAnchor;
        size += span * pr.size();
        reference = glm::vec2(pr.x, pr.y) + pr.size() * (minAnchor + span * pivotPoint);
    }
    cachedRect = Rect(-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y);
    // The anchor offset stands to the left of the object's own matrix, so its rotation and scale
    // act about the pivot and do not move the reference point.
    return glm::translate(glm::mat4(1.0f), glm::vec3(reference, 0.0f)) *
           Transform::ComputeLocalMatrix();
}

Rect RectTransform::rect() const {
    LocalToWorldMatrix();  // refreshes cachedRect when anything above changed
    return cachedRect;
}

glm::vec3 RectTransform::WorldPointOf(glm::vec2 n) const {
    Rect r = rect();
    return TransformPoint({r.x + n.x * r.width, r.y + n.y * r.height, 0.0f});
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    corners[0] = WorldPointOf({0, 0});
    corners[1] = WorldPointOf({0, 1});
    corners[2] = WorldPointOf({1, 1});
    corners[3] = WorldPointOf({1, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    glm::vec2 d = delta;
    // Solves size = delta + parent size * anchor span for the delta: 300 wide in a parent of 400
    // with anchors 0 to 1 needs -100.
    d[i] = size - ParentSize()[i] * (maxAnchor[i] - minAnchor[i]);
    SetSizeDelta(d);
}

RectTransform* CreateUIObject(std::string name, Transform* parent) {
    // A parent whose object has no scene does not fall back to the active one; the result is then
    // null, which callers must expect.
    Scene* scene = parent && parent->gameObject() ? parent->gameObject()->scene()
                                                  : SceneManager::GetActiveScene();
    if (!scene) {
        Log::Error("UI: no active scene to create \"" + name + "\" in");
        return nullptr;
    }
    GameObject* go = scene->CreateGameObject(std::move(name));
    auto* rt = go->ReplaceTransform<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    return rt;
}

}  // namespace engine
