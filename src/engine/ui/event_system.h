#pragma once
// The scene's pointer event dispatcher (one per scene; the last enabled one is current). In
// frame step 3 (the UIModule calls Process) it runs the input module on its object, a
// StandaloneInputModule unless another BaseInputModule is there, which turns the frame's
// touches into pointer events. RaycastAll asks every enabled raycaster and orders the hits:
// screen overlays first (higher canvas sorting order first), then world raycasters by
// camera depth (higher first), then sorting layer and order (higher first), draw depth
// (on top first), distance (nearest first).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class BaseInputModule;
class PointerEventData;

class EventSystem : public Component {
  public:
    // Pixels a pointer must move from where it went down before a drag begins, at 96 dpi;
    // screens with more dots per inch (screenDpi, 0 when unknown) scale it up.
    float pixelDragThreshold = 10.0f;
    float screenDpi = 0.0f;
    float DragThreshold() const;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected.Reset(object); }

    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // True while the pointer (a finger id; -1 the mouse without touch simulation) is over
    // something a raycaster hits.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    // One frame of pointer events.
    void Process();
    BaseInputModule* currentInputModule() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<GameObject> selected;
    static std::vector<EventSystem*>& systems();
};

}  // namespace engine
