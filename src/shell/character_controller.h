#pragma once
// The character's physical body and the bridge to its animator: moves the 2D body, feeds the
// animator's "Velocity" (0 standing, > 0 right, < 0 left), freezes or frees the body, and
// fits the character to the chosen animation set. The brother and the baby sister do not
// ride the cloud, and their idle clip follows the way they last walked.
#include <array>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationClip;
class Animator;
class GameObject;
class Rigidbody2D;
}  // namespace engine

class CharacterController : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> animator;
    bool movedRight = false;
    bool isTavro = false;
    bool isBaby = false;
    engine::Ref<engine::GameObject> cloudParts;
    // [0] facing right, [1] facing left.
    std::array<std::shared_ptr<engine::AnimationClip>, 2> idles;
    std::array<std::shared_ptr<engine::AnimationClip>, 2> Babyidles;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Moves the body by velocity x the physics step (a position move, called every step).
    void Move(glm::vec2 velocity);
    // The transition pose (Velocity -5) or rest.
    void AnimationMovement(bool transitioning);
    // Walks in `direction` or rests; the facing follows `direction` either way.
    void AnimationMovement(bool transitioning, int direction);
    // True freezes the body completely; false still keeps its height.
    void LockRb(bool constrain);

  private:
    void SetVelocity(float value);
};
