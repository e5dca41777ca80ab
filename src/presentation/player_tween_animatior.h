#pragma once
// The character's scripted flights around a game and each level: a dip, a quick rise with a
// camera shake and a glide back down, lasting exactly the transition time D so the character
// lands when the new background arrives (the first opening adds a 3 s intro). Also the
// walk-off at game over and the walk back to the centre after the scoring.
//
// lockPlayerInput: the player may not steer (the controller neither moves the character nor
// steps its body; the game manager hides the pause button). transitioning: a flight runs.
//
// Sits on the character beside PlayerScript and CharacterController. The scene builder adds
// it before PlayerScript, so it has started (both flags set, handles taken) when the
// controller asks for the opening flight; otherwise a replay's steering would be re-locked.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class CanvasGroup;
class GameObject;
class ImpulseSource;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine
class CharacterController;
class PlayerScript;
class TouchInputManager;

class PlayerTweenAnimatior : public engine::Component {
  public:
    engine::Ref<engine::ImpulseSource> impulseSource;
    glm::vec2 screenBounds{0.0f};  // only x is used
    bool lockPlayerInput = false;
    engine::Ref<TouchInputManager> inputManager;
    engine::Ref<engine::VirtualCamera> virtualCamera;     // follows the character
    engine::Ref<engine::VirtualCamera> initalVirtualCam;  // the scene's opening view
    engine::Ref<engine::GameObject> gamePlayUI;
    engine::Ref<engine::CanvasGroup> gamePlayCanvasGroup;
    engine::Ref<engine::ParticleSystem> playerParticals;
    // The trail's main and emission settings (both live on the particle system).
    engine::Ref<engine::ParticleSystem> psMain, psEmission;
    bool transitioning = false;
    // The first-time intro: the view moves to the character's camera after the first wait,
    // the HUD shows after the second; the level transition's opening lead-in is their sum.
    float introCameraWait = 1;
    float introHudWait = 2;

    void Start() override;

    void FirstTransition(glm::vec3 newPos, float duration);
    void ReplayTransition(glm::vec3 newPos, float duration);
    void Transition(glm::vec3 newPos, float duration);
    void InvasionTransition(glm::vec3 newPos, float duration);
    void GameOverAnimation();
    void CenterPlayer();
    void IntroOver();
    engine::Sequence ParticalTransition();
    engine::Sequence GenerateImpulse(float wait);
    void CameraPriotity(int index);
    void SetScreenBounds(glm::vec2 bounds) { screenBounds = bounds; }
    bool InAnimation() const { return lockPlayerInput; }
    void LockInput(bool locked) { lockPlayerInput = locked; }

  private:
    void Prologue(float duration, float impulseWait);
    void ShowHud();
    void PlaySound(const char* name) const;
    CharacterController* Body() const;
};
