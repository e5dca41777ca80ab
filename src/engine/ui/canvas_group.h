#pragma once
// Settings for a whole branch of the UI: alpha multiplies into every graphic below (nested
// groups multiply), interactable false makes every control below non-interactable, and
// blocksRaycasts false lets pointers pass through every graphic below. ignoreParentGroups
// starts afresh from this group.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the enabled groups on `object` and above it.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject* object);
};

}  // namespace engine
