#pragma once
// One recognised swipe, in screen pixels.
#include <glm/vec2.hpp>

#include "arcade/swipe_direction.h"

struct SwipeData {
    glm::vec2 StartPos{0.0f};
    glm::vec2 EndPos{0.0f};
    SwipeDirection Direction = SwipeDirection::Up;
};
