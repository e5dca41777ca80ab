#pragma once
// What the event system knows about one pointer (a finger, or the mouse): handlers read it
// and may change it. `used` lasts for the rest of the frame's events of that pointer: once a
// handler calls Use(), the other handlers on the same object are not called and later
// handlers can see it.
#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class Camera;
class EventSystem;

class PointerEventData {
  public:
    explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}

    int pointerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, (0, 0) at the bottom-left
    glm::vec2 delta{0.0f};     // since the last frame's position
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    bool useDragThreshold = true;  // false: a drag starts with the first movement
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;

    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // got the pointer down (or would get the click)
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;  // gets the drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool used() const { return isUsed; }
    void Use() { isUsed = true; }
    void Reset() { isUsed = false; }

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    // The object this pointer selected (each finger its own: one finger drawing does not make
    // another finger's tap look taken). Setting it makes it the event system's current one too.
    GameObject* selectedObject() const { return selected.Get(); }
    void SetSelectedObject(GameObject* object);
    // The camera the current hit was seen through (null for overlays and no hit).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

  private:
    EventSystem* eventSystem;
    Ref<GameObject> selected;
    bool isUsed = false;
};

}  // namespace engine
