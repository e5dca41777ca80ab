#pragma once
// Canvas input from the event system's pointer events. A finger that lands on the page begins
// its line at once, so the paint shows under it in that frame, as a crayon on paper; held still,
// the brush's preview stays in view. If it then drags, the line goes on as a stroke; if it lifts
// without a drag, the line ends as a dot (one history entry and one save, as a tap makes).
// Each pointer its own line. The line settings are those on the object of the raycaster that
// reported the hit. While a finger draws, the user interface's raycasters are switched off so
// that buttons do not react; they come back when the last finger lifts. They are gathered
// when drawing begins (and as it goes on), so a palette made after the canvas is not missed,
// and one that was switched off before the stroke stays off after it.
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "tintwork/controllers/input_controller.h"

namespace engine {
class BaseRaycaster;
class GameObject;
}  // namespace engine

namespace Tintwork::Controllers {

class PhysicsTargetInputController : public InputController,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler,
                                     public engine::IBeginDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IEndDragHandler,
                                     public engine::IPointerClickHandler {
  public:
    float uniformColliderScale = 1.3f;
    std::set<int> activeDragIds;
    std::map<int, engine::BaseRaycaster*> raycasterById;
    // The user interface's raycasters switched off by the strokes in progress.
    std::vector<engine::Ref<engine::BaseRaycaster>> deactivateRaycasterOnDrawing;
    engine::Ref<engine::GameObject> enterColliderObject;
    glm::vec3 lastKnownPosition{0, 0, 0};

    bool DontAllowInteraction(glm::vec2) override { return false; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Keeps the preview of a finger held still on the page in view (a brush whose first
    // update only previews, as the marker's curve does, would show it for one frame).
    void LateUpdate() override;

  private:
    // Pointers whose line began when they landed and that have not dragged yet.
    std::set<int> heldIds;
    // Pointers whose landing line ended as a dot when they lifted: their click is done.
    std::set<int> dotAtLiftIds;
    void SwitchOffUIRaycasters();
    void SwitchOnUIRaycasters();
};

}  // namespace Tintwork::Controllers
