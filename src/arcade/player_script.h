#pragma once
// The player's character: walks toward the touch target along the bottom of the screen,
// stays on screen, catches unicorns it touches (outside transitions they count toward the
// goal; during one they just vanish), follows the level transitions and ends in the
// game-over walk-off.
//
// States: intro (until the first transition ends), steering (canMove and not transitioning),
// transitioning (between a transition's start and end), game over (final). The flights may
// also lock the input (PlayerTweenAnimatior::lockPlayerInput) in any state: that freezes
// movement and the body's physics step, not catching.
//
// Scene order: the level transition and the PlayerTweenAnimatior start before this
// component (objects and components are started in creation order), so the opening
// transition's first start event is not also answered with a level flight here, and the
// opening flight finds the animator ready.
#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class CharacterController;
class GameManager;
class LevelTransition;
class PlayerTweenAnimatior;
class TouchInputManager;

class PlayerScript : public engine::Component {
  public:
    float moveSpeedValue = 6;
    float moveSpeed = 6;
    float gearRotSpeed = 6;
    glm::vec2 playerInput{0.0f};
    glm::vec2 velocity{0.0f};
    engine::Ref<TouchInputManager> inputManager;
    int direction = 0;  // -1 left, 0 at rest, +1 right
    engine::Ref<GameManager> gameManager;
    engine::Ref<CharacterController> controller;
    bool screenClamped = true;
    engine::Ref<engine::Collider2D> PlayerHitBox;
    engine::Ref<engine::Collider2D> PlayerHurtBox;
    engine::Ref<LevelTransition> levelTransition;
    engine::Ref<PlayerTweenAnimatior> tweenAnimatior;
    bool transitioning = false;
    bool canMove = false;
    bool gameOver = false;
    std::array<engine::Ref<engine::GameObject>, 3> gears;
    engine::Ref<engine::ParticleSystem> playerParticals;
    engine::Ref<engine::ParticleSystem> psEmission;  // the trail's emission switch

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void PlayerTransitionStart();
    void PlayerTransitionEnd();
    void GameOver();
    void TriggerGameOver();
    int GetDirection() const { return direction; }
    bool IsPlayerTransitioning() const { return transitioning; }
    void SetTransitioning(bool trans) { transitioning = trans; }

    // How far the character reaches left (x) and right (y) of its position: its pictures (the
    // riding cloud is the widest), at least half its scale. The screen clamp keeps all of it
    // on screen.
    glm::vec2 Reach() const;

  private:
    void MovementStep();
    void TurnGears();
    void UpdateTrail();
    void GameOverPose();
    bool walkOffStarted = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> pictures;  // found at start
    bool InputLocked() const;
    bool Paused() const;
};
