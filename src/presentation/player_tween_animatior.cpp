/*
 * Moves the player through its scripted flights: the opening, the replayed opening, the two level
 * changes, and the moves at game over and back to the centre. A flight calls Prologue for the
 * trail and the camera impulse, then runs a tween sequence of dip, rise and glide whose callbacks
 * play the sound and start ParticalTransition. Two flags tie the parts together: transitioning
 * keeps the trail alive until the sequence completes, and lockPlayerInput holds back the player's
 * input. Start has to run before the opening flights, which rely on the transitioning flag it
 * sets.
 */
#include "presentation/player_tween_animatior.h"

#include "arcade/difficulty.h"
#include "arcade/game_manager.h"
#include "arcade/player_script.h"
#include "arcade/touch_input_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene2d/impulse_source.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/virtual_camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"
#include "shell/character_controller.h"

namespace {
// 11 makes the player camera live over the opening camera (whose priority lies between 9
// and 11); the game manager hands the view back with 9.
constexpr int kPlayerCameraLive = 11;
constexpr float kHudFade = 0.5f;
constexpr float kGlideY = -1.3f;
constexpr float kTrailGravityInFlight = 5.0f;
constexpr float kTrailRateInFlight = 15.0f;
constexpr float kTrailGravityAfter = 0.1f;
constexpr float kTrailRateAfter = 10.0f;
constexpr float kGameOverSpeed = 1.0f;  // world units a second
constexpr float kCameraRaise = 0.5f;
constexpr float kCenterTime = 1.0f;

// The three phases of a flight of length d: dip 0.25 d, rise 0.1 d, glide the rest.
float Dip(float d) {
    return 0.25f * d;
}
float Rise(float d) {
    return 0.1f * d;
}
float Glide(float d) {
    // The remainder, so the three phases add up to d: for d = 4 the dip takes 1 s, the rise 0.4 s
    // and the glide 2.6 s.
    return d - (0.1f * d + 0.25f * d);
}
}  // namespace

void PlayerTweenAnimatior::Start() {
    impulseSource = GetComponent<engine::ImpulseSource>();
    // Both names refer to the same particle system; one is used for its main settings, the other
    // for its emission.
    psMain = playerParticals;
    psEmission = playerParticals;
    // FirstTransition and ReplayTransition do not set this themselves. Were it false,
    // ParticalTransition would stop the trail as soon as it began.
    transitioning = true;
    lockPlayerInput = true;
}

// Looked up at each call and null when the object has no controller, so callers test the result.
CharacterController* PlayerTweenAnimatior::Body() const {
    return GetComponent<CharacterController>();
}

void PlayerTweenAnimatior::PlaySound(const char* name) const {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(name);
}

// Sets up what the flights share. `impulseWait` is the time until the dip ends, counted from this
// call, so the impulse comes with the lift-off; its attack then lasts as long as the rise and its
// decay as long as the glide. The trail switched on here is switched off again by
// ParticalTransition.
void PlayerTweenAnimatior::Prologue(float duration, float impulseWait) {
    if (psEmission) psEmission->emission.enabled = true;
    if (psMain) psMain->main.gravityModifierMultiplier = kTrailGravityInFlight;
    if (impulseSource) {
        impulseSource->attackTime = Rise(duration);
        impulseSource->decayTime = Glide(duration);
    }
    StartSequence(GenerateImpulse(impulseWait));
}

// The object is made active before the fade so that the fade can be seen.
void PlayerTweenAnimatior::ShowHud() {
    if (gamePlayUI) gamePlayUI->SetActive(true);
    if (gamePlayCanvasGroup) engine::DOFade(gamePlayCanvasGroup.Get(), 1.0f, kHudFade);
}

void PlayerTweenAnimatior::FirstTransition(glm::vec3 newPos, float duration) {
    lockPlayerInput = true;
    // The two waits at the head of the sequence delay the dip, so they are added to the impulse's
    // wait as well. Leaving one out would shake the camera before the lift-off.
    Prologue(duration, Dip(duration) + introCameraWait + introHudWait);
    engine::Transform* t = transform();
    // Taken before anything moves: the dip goes to newPos, but the rise and the glide head back to
    // this column.
    const float startX = t->Position().x;
    // The order of the steps is the timing: camera, HUD, dip, then sound and trail at the
    // lift-off. The rise ends at minus half the dip's y, so a dip to -4 rises to 2. Input returns
    // as the glide begins, while transitioning stays true until it ends.
    engine::Tweens::Sequence()
        .AppendInterval(introCameraWait)
        .AppendCallback([this] { CameraPriotity(kPlayerCameraLive); })
        .AppendInterval(introHudWait)
        .AppendCallback([this] { IntroOver(); })
        .Append(engine::DOMove(t, newPos, Dip(duration)))
        .AppendCallback([this] { PlaySound("Liftoff_Tramp"); })
        .AppendCallback([this] { StartSequence(ParticalTransition()); })
        .Append(engine::DOMove(t, {startX, -0.5f * newPos.y, 0.0f}, Rise(duration)))
        .AppendCallback([this] { lockPlayerInput = false; })
        .Append(engine::DOMove(t, {startX, kGlideY, 0.0f}, Glide(duration)))
        .OnComplete([this] { transitioning = false; })
        .SetTarget(this);
}

// The opening without its waits: the camera and the HUD are switched at once and input is free
// from the start. The impulse therefore waits for the dip alone.
void PlayerTweenAnimatior::ReplayTransition(glm::vec3 newPos, float duration) {
    lockPlayerInput = false;
    CameraPriotity(kPlayerCameraLive);
    ShowHud();
    Prologue(duration, Dip(duration));
    engine::Transform* t = transform();
    const float startX = t->Position().x;
    engine::Tweens::Sequence()
        .AppendCallback([this] { IntroOver(); })
        .Append(engine::DOMove(t, newPos, Dip(duration)))
        .AppendCallback([this] { PlaySound("Liftoff_Tramp"); })
        .AppendCallback([this] { StartSequence(ParticalTransition()); })
        .Append(engine::DOMove(t, {startX, -0.5f * newPos.y, 0.0f}, Rise(duration)))
        .Append(engine::DOMove(t, {startX, kGlideY, 0.0f}, Glide(duration)))
        .OnComplete([this] { transitioning = false; })
        .SetTarget(this);
}

// Leaves the input locked when it ends; CenterPlayer gives it back once the player has reached the
// middle.
void PlayerTweenAnimatior::Transition(glm::vec3 newPos, float duration) {
    lockPlayerInput = true;
    // Set before the sequence starts, because ParticalTransition waits for this flag to turn false
    // and would otherwise end at once.
    transitioning = true;
    Prologue(duration, Dip(duration));
    engine::Transform* t = transform();
    // Lands two thirds of the way to the left edge; the spawner walks it back after scoring.
    engine::Tweens::Sequence()
        .Append(engine::DOMove(t, newPos, Dip(duration)))
        .AppendCallback([this] { PlaySound("Liftoff_Cloud"); })
        .AppendCallback([this] { StartSequence(ParticalTransition()); })
        .Append(engine::DOMove(t, {newPos.x, -0.5f * newPos.y, 0.0f}, Rise(duration)))
        .Append(engine::DOMove(t, {-screenBounds.x / 1.5f, kGlideY, 0.0f}, Glide(duration)))
        .OnComplete([this] { transitioning = false; })
        .SetTarget(this);
}

// Differs from Transition in its landing: the glide ends at x = 0, so no walk to the centre is
// needed and the flight unlocks the input itself.
void PlayerTweenAnimatior::InvasionTransition(glm::vec3 newPos, float duration) {
    lockPlayerInput = true;
    transitioning = true;
    Prologue(duration, Dip(duration));
    engine::Transform* t = transform();
    engine::Tweens::Sequence()
        .Append(engine::DOMove(t, newPos, Dip(duration)))
        .AppendCallback([this] { PlaySound("Liftoff_Cloud"); })
        .AppendCallback([this] { StartSequence(ParticalTransition()); })
        .Append(engine::DOMove(t, {newPos.x, -0.5f * newPos.y, 0.0f}, Rise(duration)))
        .Append(engine::DOMove(t, {0.0f, kGlideY, 0.0f}, Glide(duration)))
        .AppendCallback([this] { lockPlayerInput = false; })
        .AppendCallback([this] {
            // Input is reset at the landing, so what was gathered during the flight is not carried
            // into play.
            if (inputManager) inputManager->ResetInput();
        })
        .OnComplete([this] { transitioning = false; })
        .SetTarget(this);
}

void PlayerTweenAnimatior::IntroOver() {
    ShowHud();
    if (CharacterController* body = Body()) body->AnimationMovement(true);
    if (PlayerScript* player = GetComponent<PlayerScript>()) player->SetTransitioning(true);
}

// Started at the lift-off, it raises the emission rate and then sleeps until the flight's
// OnComplete clears transitioning. The trail's gravity and rate drop to their calmer values before
// emission is switched off.
engine::Sequence PlayerTweenAnimatior::ParticalTransition() {
    if (psEmission) psEmission->emission.rateOverTimeMultiplier = kTrailRateInFlight;
    co_await engine::WaitUntil{[this] { return !transitioning; }};
    if (psMain) psMain->main.gravityModifierMultiplier = kTrailGravityAfter;
    if (psEmission) {
        psEmission->emission.rateOverTimeMultiplier = kTrailRateAfter;
        psEmission->emission.enabled = false;
    }
}

engine::Sequence PlayerTweenAnimatior::GenerateImpulse(float wait) {
    co_await engine::WaitForSeconds{wait};
    // Tested after the wait, since the reference may have emptied in the meantime.
    if (impulseSource) impulseSource->GenerateImpulse();
}

void PlayerTweenAnimatior::GameOverAnimation() {
    engine::Transform* t = transform();
    // Keeps the current height and heads for twice screenBounds.x: with bounds of 9 the target is
    // x = 18.
    const glm::vec3 target{2.0f * screenBounds.x, t->Position().y, 0.0f};
    if (initalVirtualCam) {
        engine::Transform* cam = initalVirtualCam->transform();
        glm::vec3 p = cam->Position();
        p.y += kCameraRaise;
        cam->SetPosition(p);
    }
    // Speed-based, so the number is units a second and not a duration: 18 units take 18 s.
    engine::DOMove(t, target, kGameOverSpeed).SetSpeedBased(true);
}

void PlayerTweenAnimatior::CenterPlayer() {
    GameManager* manager = GameManager::Instance.Get();
    if (manager && manager->currentDifficulty == Difficulty::Easy)
        if (CharacterController* body = Body()) body->AnimationMovement(true, 1);
    // Input is unlocked when the move completes, not when it starts, so the player cannot steer
    // against the tween.
    engine::DOMoveX(transform(), 0.0f, kCenterTime)
        .OnComplete([this] { lockPlayerInput = false; })
        .SetTarget(this);
    // Runs at once, while the move is still under way.
    if (inputManager) inputManager->ResetInput();
}

void PlayerTweenAnimatior::CameraPriotity(int index) {
    if (virtualCamera) virtualCamera->priority = index;
}
