#pragma once
// Mirrors the character's walking pictures when it walks left. The walk and flight pictures
// face right; the idle pictures already face the way they are named, so they are never
// mirrored.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class CharacterFacing : public engine::Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> sprite;
};
