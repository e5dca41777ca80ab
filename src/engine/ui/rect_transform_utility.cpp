/*
 * Maps screen points onto a rectangle in steps that build on each other: the containment test
 * needs the local point, which needs the world point on the rectangle's plane. A failure in the
 * first step is passed up as false, and the output argument is written only on success.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene2d/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screen,
                                                              const Camera* camera,
                                                              glm::vec3& world) {
    if (!camera) {
        world = {screen, rect.Position().z};
        return true;
    }
    glm::vec3 origin = camera->ScreenToWorldPoint({screen, 0.0f});
    // The ray follows the camera's forward axis for every screen point, as in an orthographic
    // view; only its origin differs from point to point.
    glm::vec3 direction = camera->transform()->Rotation() * glm::vec3(0, 0, 1);
    glm::vec3 normal = rect.Rotation() * glm::vec3(0, 0, 1);
    float denom = glm::dot(direction, normal);
    // Close to zero the ray runs along the plane, and the division below would give a huge or
    // infinite distance.
    if (std::fabs(denom) < 1e-6f) return false;
    // Distance along the ray to the plane: from z -10 looking along +z at an unrotated rectangle
    // at z 5, t is 15. It may be negative, for a plane behind the origin.
    float t = glm::dot(rect.Position() - origin, normal) / denom;
    world = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screen,
                                                              const Camera* camera,
                                                              glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                                        const Camera* camera) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect.rect();
    // The borders count as inside, so two rectangles that touch both contain a point on their
    // shared edge.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace engine
