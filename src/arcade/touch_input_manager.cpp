/*
 * Steers the character by touch. Awake measures the screen in world units and stores the result in
 * the shared GameState, and Start finds the character if the scene did not set it. Each frame
 * Update puts every touch through a button test and an area test, and turns what passes into a
 * target x and a walking animation. The area test relies on the camera and bounds that Awake set.
 */
#include "arcade/touch_input_manager.h"

#include "arcade/game_manager.h"
#include "arcade/game_state.h"
#include "arcade/player_script.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"
#include "shell/character_controller.h"

void TouchInputManager::Awake() {
    mainCamera = GetComponent<engine::Camera>();
    MeasureScreen();
}

void TouchInputManager::MeasureScreen() {
    if (!mainCamera) {
        engine::Log::Error("TouchInputManager: no camera on its object", this);
        return;
    }
    // The pixel (width, height) is the top right corner, so one conversion gives both limits.
    const glm::vec3 corner = mainCamera->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()),
         mainCamera->transform()->Position().z});
    screenBounds() = {corner.x, corner.y / 20.0f};
}

void TouchInputManager::Start() {
    // References set by the scene win; just the missing ones are looked up. Without a player they
    // stay null, which Update checks for.
    if (playerScript && controller) return;
    GameManager* manager = GameManager::Instance.Get();
    engine::GameObject* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) return;
    if (!playerScript) playerScript = player->GetComponent<PlayerScript>();
    if (!controller) controller = player->GetComponent<CharacterController>();
}

bool TouchInputManager::OverButton(glm::vec2 screenPosition) const {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    engine::PointerEventData data(events);
    data.position = screenPosition;
    hits.clear();
    events->RaycastAll(data, hits);
    // The topmost hit decides: a button there takes the touch.
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->GetComponentInParent<engine::Selectable>() != nullptr;
}

void TouchInputManager::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        // A touch on a button (pause, resume, home) is the button's, not a steer.
        if (OverButton(touch.position)) continue;
        if (!PointerNotInDeadZone(touch)) continue;
        // mainCamera needs no check here: without it InActiveArea refuses the touch before this
        // line.
        playerInput = {mainCamera->ScreenToWorldPoint({touch.position, 0.0f}).x, 0.0f};
        if (controller)
            controller->AnimationMovement(true, playerScript ? playerScript->direction : 0);
    }
}

bool TouchInputManager::InActiveArea(glm::vec2 screenPosition) const {
    if (!mainCamera) return false;
    // The side limits mirror around world x 0: with a right edge of 9 and a margin of 3, x must
    // lie strictly between -6 and 6. A top edge at world y 10 is stored as 0.5, so a margin of 3
    // puts the lower limit at 2.5.
    const float limit = screenBounds().x - deadZoneBoundsX;
    const float bottom = -(screenBounds().y - deadZoneBoundsY);
    const glm::vec3 w = mainCamera->ScreenToWorldPoint({screenPosition, 0.0f});
    return -limit < w.x && w.x < limit && w.y > bottom;
}

bool TouchInputManager::PointerNotInDeadZone(const engine::Touch& touch) {
    if (InActiveArea(touch.position)) return true;
    const bool characterTransitioning = playerScript && playerScript->IsPlayerTransitioning();
    // With two or more touches another one may be steering, so a rejected touch must not stop the
    // walk.
    if (engine::Input::touchCount() == 1 && !characterTransitioning && controller)
        controller->AnimationMovement(false);
    return false;
}

glm::vec2& TouchInputManager::screenBounds() {
    return GameState::Current().screenBounds;
}
