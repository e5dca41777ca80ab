/*
 * Builds a capsule from Box2D shapes: a box with a circle at each end, or one circle when hardly
 * any straight part is left. Each setter rebuilds the shapes.
 */
#include "engine/physics/capsule_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(glm::vec2 value) {
    capsuleSize = value;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    capsuleDirection = value;
    Rebuild();
}

void CapsuleCollider2D::BuildShapes(glm::vec2 center, float angle, glm::vec2 scale) {
    float w = std::abs(capsuleSize.x * scale.x);
    float h = std::abs(capsuleSize.y * scale.y);
    bool vertical = capsuleDirection == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h;
    float along = vertical ? h : w;
    float radius = std::max(across * 0.5f, 0.001f);
    // A vertical capsule of size 1 by 3 has radius 0.5 and a straight part of 2, so its circles
    // sit 1 above and below the centre.
    float straight = along - across;

    b2CircleShape end;
    end.m_radius = radius;
    // Also covers a capsule wider than it is long, where `straight` is negative and the circle
    // spans `across`.
    if (straight <= 0.01f) {
        end.m_p.Set(center.x, center.y);
        AddShape(end);
        return;
    }
    // A box between two round ends; the world counts the three as one collider.
    glm::vec2 axis = vertical ? glm::vec2(-std::sin(angle), std::cos(angle))
                              : glm::vec2(std::cos(angle), std::sin(angle));
    // `axis` is the capsule's long direction turned by `angle`, so the circles stay on the ends of
    // the turned box.
    glm::vec2 half = axis * (straight * 0.5f);
    b2PolygonShape body;
    float hx = vertical ? radius : straight * 0.5f;
    float hy = vertical ? straight * 0.5f : radius;
    body.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
    AddShape(body);
    end.m_p.Set(center.x + half.x, center.y + half.y);
    AddShape(end);
    end.m_p.Set(center.x - half.x, center.y - half.y);
    AddShape(end);
}

}  // namespace engine
