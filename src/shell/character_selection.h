#pragma once
// The chosen character's animation set is stored in the run's settings; none (a null set) is
// the main character. The choice lasts for the app run, never across launches.
#include <memory>

namespace engine {
class AnimatorOverrideController;
}

// What both selection components do: selectedUnicorn := set, and the report's
// "selectedCharacter" follows.
void StoreSelectedCharacter(std::shared_ptr<engine::AnimatorOverrideController> set);
