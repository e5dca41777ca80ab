#pragma once
// Turns touches into the character's horizontal target and measures the play area. A touch
// counts only inside the active area: not within deadZoneBoundsX of the left or right edge
// and above the lower limit (deadZoneBoundsY raises it; the game scene lowers it below the
// screen, so the whole height steers), and not on a button of the UI.
// The last accepted touch of a frame sets the target; without touches it keeps its value.
//
// Sits on the game camera's object. The scene sets playerScript and controller to the
// character (or they are taken from the game manager's player at start).
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/touch.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class Camera;
}
class CharacterController;
class PlayerScript;

class TouchInputManager : public engine::Component {
  public:
    glm::vec2 playerInput{0.0f};  // y stays 0
    engine::Ref<engine::Camera> mainCamera;
    // x: world x of the screen's right edge; y: world y of its top edge / 20. Shared by the
    // spawner, the actors and the character's flights.
    static glm::vec2& screenBounds();
    float deadZoneBoundsX = 3;
    float deadZoneBoundsY = 3;

    engine::Ref<PlayerScript> playerScript;
    engine::Ref<CharacterController> controller;

    void Awake() override;
    void Start() override;
    void Update() override;

    glm::vec2 PlayerInput() const { return playerInput; }
    static glm::vec2 GetScreenBounds() { return screenBounds(); }
    // Back to the screen centre (after the character was walked there).
    void ResetInput() { playerInput.x = 0; }
    // The acceptance test; a lone rejected touch outside a transition also rests the body.
    bool PointerNotInDeadZone(const engine::Touch& touch);

  private:
    bool InActiveArea(glm::vec2 screenPosition) const;
    bool OverButton(glm::vec2 screenPosition) const;
    mutable std::vector<engine::RaycastResult> hits;
    void MeasureScreen();
};
