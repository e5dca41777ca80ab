#pragma once
// The falling actors leave the game when they pass below the bottom by 5 units or beyond a
// side by 1 unit of the play area.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

inline bool IsOffScreen(const glm::vec3& position, const glm::vec2& screenBounds) {
    return position.y < -(screenBounds.y + 5.0f) || position.x < -(screenBounds.x + 1.0f) ||
           position.x > screenBounds.x + 1.0f;
}
