#pragma once
// Stores the chosen character's animation set in the run's settings; none (a null set) is
// the main character. The choice lasts for the app run, never across launches.
#include <memory>

#include "engine/core/component.h"

namespace engine {
class AnimatorOverrideController;
}

class CharacterSelection : public engine::Component {
  public:
    void SetNewCharacter(std::shared_ptr<engine::AnimatorOverrideController> set);
};

// What both selection components do: selectedUnicorn := set, and the report's
// "selectedCharacter" follows.
void StoreSelectedCharacter(std::shared_ptr<engine::AnimatorOverrideController> set);
