/*
 * Turns the radius and scale of a collider into one Box2D circle, built anew each time the radius
 * is set.
 */
#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    circleRadius = value;
    Rebuild();
}

void CircleCollider2D::BuildShapes(glm::vec2 center, float /*angle*/, glm::vec2 scale) {
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    float s = std::max(std::abs(scale.x), std::abs(scale.y));
    // Radius 0.5 at scale (-2, 1) gives 1; zero is raised to 0.001.
    circle.m_radius = std::max(std::abs(circleRadius) * s, 0.001f);
    AddShape(circle);
}

}  // namespace engine
