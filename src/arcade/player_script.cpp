/*
 * Moves the character toward the input's x, flies it between levels, catches unicorns and plays
 * the walk-off at game over. Start subscribes to the game-over and level-transition events, whose
 * handlers set the flags (transitioning, canMove, gameOver) that Update reads to choose between
 * walk-off and movement. The flights and the walk-off themselves are run by the tween animator,
 * and its lockPlayerInput also stops the movement here. LateUpdate keeps the character's pictures
 * inside the side edges until the walk-off begins.
 */
#include "arcade/player_script.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "arcade/difficulty.h"
#include "arcade/game_manager.h"
#include "arcade/touch_input_manager.h"
#include "arcade/unicorn_display.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/scene2d/animator.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/sprite_renderer.h"
#include "presentation/level_transition.h"
#include "presentation/player_tween_animatior.h"
#include "shell/character_controller.h"

namespace {

// Where the opening flight dips to, and the level flights.
constexpr float kOpeningDipY = -3.5f;
constexpr float kLevelDipY = -2.0f;
// The movement step is a fixed distance per frame (moveSpeed x this), not per second.
constexpr float kStepPerFrame = 0.1f;
constexpr float kArrivedDistance = 0.1f;
constexpr float kTrailDistance = 0.5f;
// Degrees a second per unit of gearRotSpeed while the character flies.
constexpr float kGearSpinPerSpeed = 60.0f;

// Lands exactly on the target when it is within one step, so the character never overshoots and
// swings back. A zero length also returns early, which avoids a division by zero.
glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float maxStep) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace

void PlayerScript::Start() {
    controller = GetComponent<CharacterController>();
    tweenAnimatior = GetComponent<PlayerTweenAnimatior>();
    gameManager = GameManager::Instance;
    if (tweenAnimatior) tweenAnimatior->screenBounds = TouchInputManager::screenBounds();
    if (!gameManager) {
        engine::Log::Error("PlayerScript: no game manager in the scene", this);
    } else {
        // The transition is reached through the game manager, so without a manager there are no
        // transition events and the flight length falls back to 5 seconds.
        levelTransition = gameManager->GetLevelTransition();
        // Passing this as the owner lets OnDestroy remove the handlers, which would otherwise call
        // into a destroyed component.
        gameManager->onGameOver.Add([this] { GameOver(); }, this);
    }
    if (levelTransition) {
        levelTransition->onTransitionStart.Add([this] { PlayerTransitionStart(); }, this);
        levelTransition->onTransitionEnd.Add([this] { PlayerTransitionEnd(); }, this);
    }
    psEmission = playerParticals;
    // Collected once here; Reach later skips those that are hidden or have no sprite, so pictures
    // may be switched on and off during play.
    for (engine::SpriteRenderer* r :
         gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        pictures.emplace_back(r);

    const float length = levelTransition ? levelTransition->transitionTime : 5.0f;
    const glm::vec3 target{transform()->Position().x, kOpeningDipY, 0.0f};
    if (!tweenAnimatior) return;
    if (gameManager && gameManager->ReplayedScene())
        tweenAnimatior->ReplayTransition(target, length);
    else
        tweenAnimatior->FirstTransition(target, length);
}

void PlayerScript::OnDestroy() {
    // The events belong to objects that may outlive this one while the scene unloads.
    if (levelTransition) {
        levelTransition->onTransitionStart.RemoveOwner(this);
        levelTransition->onTransitionEnd.RemoveOwner(this);
    }
    if (gameManager) gameManager->onGameOver.RemoveOwner(this);
}

bool PlayerScript::InputLocked() const {
    return tweenAnimatior && tweenAnimatior->lockPlayerInput;
}

bool PlayerScript::Paused() const {
    return gameManager && gameManager->paused;
}

void PlayerScript::Update() {
    if (inputManager) playerInput = inputManager->playerInput;
    // Reset every frame, so a change to moveSpeed lasts only until the next Update; change
    // moveSpeedValue for a lasting effect.
    moveSpeed = moveSpeedValue;

    // Game over comes first, so the walk-off goes on even if canMove is still set.
    if (gameOver)
        GameOverPose();
    else if (canMove && !transitioning)
        MovementStep();

    if (controller && tweenAnimatior) controller->LockRb(tweenAnimatior->lockPlayerInput);
    if (transitioning && !Paused()) TurnGears();
    UpdateTrail();
}

// Steps along the straight line to a point at height 0 but applies only the x part, so a character
// below that point moves sideways by less than the full step. From (0, -4) to (3, 0) the distance
// is 5, and a step of 0.5 moves x by 0.3.
void PlayerScript::MovementStep() {
    engine::Transform* t = transform();
    const glm::vec3 position = t->Position();
    const glm::vec2 target{playerInput.x, 0.0f};
    if (target.x > position.x) direction = 1;
    if (target.x < position.x) direction = -1;

    const bool touching = engine::Input::touchCount() > 0;
    if (!touching && glm::distance(glm::vec2(position), target) < kArrivedDistance) {
        direction = 0;
        if (controller) controller->AnimationMovement(false, 0);
    }
    // The facing direction is updated above even while locked or paused; only the move and the
    // gears stop here.
    if (InputLocked() || Paused()) return;

    const glm::vec2 stepped = MoveTowards(glm::vec2(position), target, moveSpeed * kStepPerFrame);
    t->SetPosition({stepped.x, position.y, 0.0f});

    // The target sits above the character, so d never falls much below its height.
    const float d = glm::distance(glm::vec2(stepped.x, position.y), target);
    // gearRotSpeed is a divisor here, so a larger value turns the gears less and zero has to be
    // skipped. With d at 4 and gearRotSpeed at 2, each gear turns by 2 per frame.
    if (gearRotSpeed != 0)
        for (auto& gear : gears)
            if (gear)
                gear->transform()->Rotate(
                    {0, 0, std::abs(d) * static_cast<float>(direction) / gearRotSpeed});
    if (touching && d >= kArrivedDistance && controller)
        controller->AnimationMovement(true, direction);
}

void PlayerScript::TurnGears() {
    // Scaled by frame time, unlike the turn in MovementStep: gearRotSpeed 2 gives -120 degrees a
    // second, or -2 degrees in a frame of 1/60 second.
    const float turn = -kGearSpinPerSpeed * gearRotSpeed * engine::Time::deltaTime();
    for (auto& gear : gears) {
        if (!gear) continue;
        engine::Transform* g = gear->transform();
        glm::vec3 angles = g->LocalEulerAngles();
        angles.z += turn;
        g->SetLocalEulerAngles(angles);
    }
}

void PlayerScript::UpdateTrail() {
    if (!psEmission) return;
    const glm::vec3 position = transform()->Position();
    const float toTarget = glm::distance(glm::vec2(position), glm::vec2(playerInput.x, 0.0f));
    psEmission->emission.enabled = toTarget > kTrailDistance || transitioning || gameOver;
}

// Returns how far the character extends to the left (x) and to the right (y) of its position, at
// least half its scale on each side. At x = 1 with pictures spanning -0.2 to 2.4, and a smaller
// scale, the result is {1.2, 1.4}.
glm::vec2 PlayerScript::Reach() const {
    const glm::vec3 position = transform()->Position();
    const float half = 0.5f * transform()->LocalScale().x;
    glm::vec2 reach{half, half};
    for (const auto& ref : pictures) {
        const engine::SpriteRenderer* r = ref.Get();
        if (!r || !r->sprite || !r->isActiveAndEnabled()) continue;
        const engine::Bounds b = r->GetBounds();
        reach.x = std::fmax(reach.x, position.x - b.min().x);
        reach.y = std::fmax(reach.y, b.max().x - position.x);
    }
    return reach;
}

void PlayerScript::LateUpdate() {
    if (!screenClamped) return;
    engine::Transform* t = transform();
    glm::vec3 p = t->Position();
    // The whole character stays on screen, not only its middle: its pictures are wider than
    // its scale (the cloud is over two units across).
    const glm::vec2 reach = Reach();
    // The right limit uses the right extent and the left limit the left one. With a half width of
    // 3 and a reach of {1.2, 1.4}, x may run from -1.8 to 1.6.
    const float right = TouchInputManager::screenBounds().x - reach.y;
    const float left = reach.x - TouchInputManager::screenBounds().x;
    // A play area narrower than the character pins it to the centre instead of flipping.
    const float clamped = left <= right ? std::fmin(std::fmax(p.x, left), right) : 0.0f;
    // Writes the position only when the clamp changed it.
    if (clamped != p.x) {
        p.x = clamped;
        t->SetPosition(p);
    }
}

void PlayerScript::FixedUpdate() {
    if (InputLocked() || transitioning || !controller) return;
    controller->Move(velocity);
}

void PlayerScript::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    // A unicorn with two colliders can touch twice in one step; it counts once.
    if (!hit->IsAlive() || !hit->CompareTag("Unicorn") || gameOver) return;
    UnicornDisplay* unicorn = other->GetComponentInParent<UnicornDisplay>();
    // The goal is updated before the Destroy below, while the unicorn can still be read. During a
    // flight it is removed without counting.
    if (!transitioning && gameManager && unicorn) gameManager->UpdateGoal(unicorn);
    // The collider may sit on a child, so the object that carries the UnicornDisplay is destroyed,
    // not just the part that was hit.
    engine::Destroy(unicorn ? unicorn->gameObject() : hit);
}

void PlayerScript::PlayerTransitionStart() {
    // The flags are set before the check for a tween animator, so movement and catching stop even
    // when no flight can be played.
    transitioning = true;
    canMove = false;
    if (controller) controller->AnimationMovement(true);
    if (!tweenAnimatior) return;
    const float length = levelTransition ? levelTransition->transitionTime : 5.0f;
    // The flight keeps the character's current x and only dips in height.
    const glm::vec3 target{transform()->Position().x, kLevelDipY, 0.0f};
    if (gameManager && gameManager->currentDifficulty == Difficulty::Hard)
        tweenAnimatior->InvasionTransition(target, length);
    else
        tweenAnimatior->Transition(target, length);
}

void PlayerScript::PlayerTransitionEnd() {
    transitioning = false;
    canMove = true;
}

// Only sets the flag and switches off the two boxes; the next Update sees the flag and starts the
// pose.
void PlayerScript::GameOver() {
    gameOver = true;
    if (PlayerHitBox) PlayerHitBox->SetEnabled(false);
    if (PlayerHurtBox) PlayerHurtBox->SetEnabled(false);
}

void PlayerScript::GameOverPose() {
    // The walk-off is one move at its own speed; starting it again each frame would restart
    // its ease (and raise the opening camera) every frame.
    if (tweenAnimatior && !walkOffStarted) tweenAnimatior->GameOverAnimation();
    walkOffStarted = true;
    // This part runs again on each call, so a collider or animator flag changed in between is set
    // back on the next frame.
    if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    if (auto* any = GetComponentInChildren<engine::Collider2D>()) any->SetEnabled(false);
    if (auto* animator = GetComponentInChildren<engine::Animator>())
        animator->SetBool("GameOver", true);
    // The walk-off has to be able to cross the screen edge, where LateUpdate would otherwise hold
    // the character.
    screenClamped = false;
}

// Strikes the pose at once without setting gameOver. Because walkOffStarted is then set, a later
// game-over event does not start the walk-off a second time.
void PlayerScript::TriggerGameOver() {
    GameOverPose();
}
