#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Box2D needs a box with some area; a zero size still collides as a sliver.
constexpr float kMinHalfExtent = 0.005f;
}  // namespace

void BoxCollider2D::SetSize(glm::vec2 value) {
    boxSize = value;
    Rebuild();
}

void BoxCollider2D::BuildShapes(glm::vec2 center, float angle, glm::vec2 scale) {
    b2PolygonShape box;
    float hx = std::max(std::abs(boxSize.x * scale.x) * 0.5f, kMinHalfExtent);
    float hy = std::max(std::abs(boxSize.y * scale.y) * 0.5f, kMinHalfExtent);
    box.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
    AddShape(box);
}

}  // namespace engine
