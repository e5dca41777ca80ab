#pragma once
// One thing a raycaster found under a pointer.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;  // the raycaster that reported the hit
    float distance = 0;         // from the event camera (0 for overlays)
    float index = 0;            // position in the list when it was found
    int depth = 0;              // draw order within a canvas: higher is on top
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f, 0.0f, -1.0f};
    glm::vec2 screenPosition{0.0f};

    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
