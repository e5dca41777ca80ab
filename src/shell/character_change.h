#pragma once
// Puts the chosen character's animation set on the animator of its object as soon as the
// object exists, so the character never shows a frame of the default set.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

class CharacterChange : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;

    void Awake() override;
};
