#include "tintwork/controllers/physics_target_input_controller.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_event_data.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Controllers {

namespace {
constexpr float kKeepMoving = 40000;  // see OnBeginDrag

Tools::LineConfig* LineSettingsOf(engine::BaseRaycaster* r) {
    return r && r->gameObject() ? r->gameObject()->GetComponent<Tools::LineConfig>() : nullptr;
}
}  // namespace

void PhysicsTargetInputController::SwitchOffUIRaycasters() {
    // The registry holds the enabled raycasters only, and switching one off takes it out.
    std::vector<engine::BaseRaycaster*> on;
    for (engine::BaseRaycaster* r : engine::BaseRaycaster::All())
        if (dynamic_cast<engine::GraphicRaycaster*>(r)) on.push_back(r);
    for (engine::BaseRaycaster* r : on) {
        r->SetEnabled(false);
        deactivateRaycasterOnDrawing.emplace_back(r);
    }
}

void PhysicsTargetInputController::SwitchOnUIRaycasters() {
    for (const engine::Ref<engine::BaseRaycaster>& r : deactivateRaycasterOnDrawing)
        if (r) r->SetEnabled(true);  // one destroyed meanwhile is gone
    deactivateRaycasterOnDrawing.clear();
}

void PhysicsTargetInputController::OnPointerDown(engine::PointerEventData& eventData) {
    const int id = eventData.pointerId;
    dotAtLiftIds.erase(id);
    engine::BaseRaycaster* r = eventData.pointerCurrentRaycast.module.Get();
    if (eventData.used() || !r) return;
    const glm::vec3 w = eventData.pointerCurrentRaycast.worldPosition;
    Tools::LineConfig* line = LineSettingsOf(r);
    if ((canvas && !canvas->IsWithinInputRect(w)) || !line) return;
    BeginLine(line, id, glm::vec2(w), r->eventCamera(), true);
    if (!ContextByLineId.count(id)) return;  // refused (no event system, no interaction)
    heldIds.insert(id);
    raycasterById[id] = r;
    lastKnownPosition = w;
    // While a finger is on the page the buttons take no taps, as while it draws.
    SwitchOffUIRaycasters();
}

void PhysicsTargetInputController::OnPointerUp(engine::PointerEventData& eventData) {
    const int id = eventData.pointerId;
    if (!heldIds.erase(id)) return;
    if (eventData.dragging || activeDragIds.count(id)) return;  // the drag's end ends it
    // Lifted where it landed, without a drag: the landing line ends as the tap's dot.
    auto it = ContextByLineId.find(id);
    if (it != ContextByLineId.end()) {
        const Tools::PointList& base = it->second->BasePoints();
        EndLine(id, base.empty() ? glm::vec2(lastKnownPosition) : base.back().Position);
        --strokesEnded;
        ++dotsMade;
        dotAtLiftIds.insert(id);
    }
    raycasterById.erase(id);
    eventData.Use();
    if (activeDragIds.empty() && heldIds.empty()) SwitchOnUIRaycasters();
}

void PhysicsTargetInputController::LateUpdate() {
    for (int id : heldIds) {
        if (activeDragIds.count(id)) continue;
        RefreshLine(id);
    }
}

void PhysicsTargetInputController::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::BaseRaycaster* r = eventData.pointerCurrentRaycast.module.Get();
    if (eventData.used() || !r) return;
    const glm::vec3 w = eventData.pointerCurrentRaycast.worldPosition;
    Tools::LineConfig* line = LineSettingsOf(r);
    if ((canvas && !canvas->IsWithinInputRect(w)) || !line) return;
    activeDragIds.insert(eventData.pointerId);
    if (heldIds.count(eventData.pointerId) && ContextByLineId.count(eventData.pointerId)) {
        // The line began when the finger landed: it goes on from there.
        ContinueLine(eventData.pointerId, glm::vec2(w), r->eventCamera(), true);
    } else {
        // A drag begins once the finger has moved a few pixels; the stroke begins where it
        // went down, so its first pixels are not lost.
        const engine::RaycastResult& press = eventData.pointerPressRaycast;
        const bool pressedHere =
            press.module.Get() == r && canvas && canvas->IsWithinInputRect(press.worldPosition);
        BeginLine(line, eventData.pointerId, glm::vec2(pressedHere ? press.worldPosition : w),
                  r->eventCamera(), true);
        if (pressedHere && glm::vec2(press.worldPosition) != glm::vec2(w))
            ContinueLine(eventData.pointerId, glm::vec2(w), r->eventCamera(), true);
    }
    eventData.SetSelectedObject(gameObject());
    eventData.Use();
    SwitchOffUIRaycasters();
    enterColliderObject = eventData.pointerEnter.Get();
    raycasterById[eventData.pointerId] = r;
    lastKnownPosition = w;
    // The event system sends drags only for pointers that moved: moving the stored position
    // far away makes the next frame count as movement, so a resting finger keeps drawing.
    eventData.position += glm::vec2(kKeepMoving);
}

void PhysicsTargetInputController::OnDrag(engine::PointerEventData& eventData) {
    if (!activeDragIds.count(eventData.pointerId)) return;
    engine::BaseRaycaster* r = eventData.pointerCurrentRaycast.module.Get();
    engine::GameObject* over = eventData.pointerEnter.Get();
    auto stored = raycasterById.find(eventData.pointerId);
    if (!over || over != enterColliderObject.Get() || stored == raycasterById.end() ||
        stored->second != r) {
        // Into another camera's view or off the canvas: the stroke ends where it was last seen.
        eventData.pointerCurrentRaycast.worldPosition = lastKnownPosition;
        OnEndDrag(eventData);
        eventData.dragging = false;
        return;
    }
    const glm::vec3 w = eventData.pointerCurrentRaycast.worldPosition;
    ContinueLine(eventData.pointerId, glm::vec2(w), r->eventCamera(), true);
    eventData.Use();
    SwitchOffUIRaycasters();  // user interface that appeared during the stroke
    lastKnownPosition = w;
    eventData.position += glm::vec2(kKeepMoving);
}

void PhysicsTargetInputController::OnEndDrag(engine::PointerEventData& eventData) {
    heldIds.erase(eventData.pointerId);
    if (activeDragIds.count(eventData.pointerId)) {
        EndLine(eventData.pointerId, glm::vec2(eventData.pointerCurrentRaycast.worldPosition));
        eventData.SetSelectedObject(nullptr);
        eventData.Use();
        activeDragIds.erase(eventData.pointerId);
        raycasterById.erase(eventData.pointerId);
    }
    if (activeDragIds.empty() && heldIds.empty()) SwitchOnUIRaycasters();
}

void PhysicsTargetInputController::OnPointerClick(engine::PointerEventData& eventData) {
    if (dotAtLiftIds.erase(eventData.pointerId)) return;  // the landing line made the dot
    if (eventData.dragging || eventData.used() || eventData.selectedObject()) return;
    engine::BaseRaycaster* r = eventData.pointerCurrentRaycast.module.Get();
    if (!r) return;
    const glm::vec3 w = eventData.pointerCurrentRaycast.worldPosition;
    Tools::LineConfig* line = LineSettingsOf(r);
    if ((canvas && !canvas->IsWithinInputRect(w)) || !line) return;
    MakeSingleDot(line, eventData.pointerId, glm::vec2(w), r->eventCamera(), true);
    eventData.Use();
}

}  // namespace Tintwork::Controllers
