/*
 * Turns the touches and the mouse of a frame into calls on the UI handlers. Each pointer has a
 * PointerEventData in `pointers`, which carries its pressed, dragged and entered objects from
 * frame to frame until it is lifted or vanishes. ProcessPointer first updates the position and the
 * raycast, since the later steps read the hit from the data. It then handles a press, and after
 * that either a release or hovering and dragging.
 */
#include "engine/ui/standalone_input_module.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace engine {

namespace {
constexpr double kDoubleClickSeconds = 0.3;
}

// Null for a pointer that is not being tracked. Do not keep the result across Process(), which may
// erase the entry.
PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

void StandaloneInputModule::Process() {
    seen.clear();
    for (const Touch& t : Input::touches()) {
        seen.push_back(t.fingerId);
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, pressed, released);
    }
    // With the simulation on, one contact could arrive both as a touch and as the mouse and be
    // handled twice.
    if (!Input::simulateMouseWithTouches() && Input::mousePresent()) {
        constexpr int kMouse = -1;
        seen.push_back(kMouse);
        ProcessPointer(kMouse, glm::vec2(Input::mousePosition()), Input::GetMouseButtonDown(0),
                       Input::GetMouseButtonUp(0));
    }
    // Pointers whose touch vanished without a lift (input was reset) are let go quietly.
    stale.clear();
    // The ids are gathered first because erasing inside this loop would invalidate its iterator.
    // These pointers get no up, exit or end-drag call.
    for (const auto& [id, data] : pointers)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) stale.push_back(id);
    for (int id : stale) pointers.erase(id);
}

void StandaloneInputModule::ProcessPointer(int pointerId, glm::vec2 position, bool pressed,
                                           bool released) {
    EventSystem* system = eventSystem();
    if (!system) return;
    // Leaves an existing entry untouched, so the state of earlier frames survives; only a new id
    // gets fresh data.
    auto [it, created] = pointers.try_emplace(pointerId, system);
    PointerEventData& data = it->second;
    data.Reset();
    data.pointerId = pointerId;
    // A new or just pressed pointer has no earlier position to compare with, so its jump to this
    // place must not count as movement. Otherwise going from (100, 50) to (104, 47) gives a delta
    // of (4, -3).
    if (created || pressed) {
        data.delta = glm::vec2(0.0f);
        data.position = position;
    } else {
        data.delta = position - data.position;
        data.position = position;
    }
    system->RaycastAll(data, raycastResults);
    data.pointerCurrentRaycast.Clear();
    // The first valid hit wins, so the order RaycastAll leaves decides what is on top. With no
    // valid hit the cleared result stands for "over nothing".
    for (const RaycastResult& r : raycastResults)
        if (r.isValid()) {
            data.pointerCurrentRaycast = r;
            break;
        }

    // Both flags can be set for a mouse button pressed and let go within one frame; press before
    // release still gives its handlers the down, the up and the click.
    if (pressed) ProcessPress(data);
    if (released) {
        ProcessRelease(data);
        // Destroys what `data` refers to, so nothing may use it afterwards.
        pointers.erase(pointerId);
        return;
    }
    // A mouse without touch simulation hovers without a button; only a held pointer drags.
    ProcessMove(data);
    ProcessDrag(data);
}

void StandaloneInputModule::ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    // A finger does not hover before it lands, so its enter call comes here, ahead of the down
    // call.
    HandlePointerExitAndEnter(data, over);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // When nothing takes the down call, the object that would get the click is remembered instead,
    // so that the release can still match it.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    double now = Time::unscaledTime();
    if (press && press == data.pointerPress.Get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = press;
    data.rawPointerPress = over;
    // The drag target is chosen at the press and kept, even when the pointer later leaves it. It
    // hears of the possible drag before any movement, and after useDragThreshold was set to true
    // above, so it can switch the threshold off.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, [](IInitializePotentialDragHandler& h, PointerEventData& d) {
                h.OnInitializePotentialDrag(d);
            });
}

void StandaloneInputModule::ProcessRelease(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    // The order is up, click, end of drag. The objects are read from the data again before each
    // call because a handler may have changed them.
    if (GameObject* press = data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the press and the lift to lead to the same click handler: pressing one button
    // and lifting over another sends the up call to the first and a click to neither.
    if (GameObject* press = data.pointerPress.Get();
        press && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    // Sent only when a drag really began, so each end has its begin.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(
            drag, data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    // Cleared after the calls above, whose handlers may still want to read this state.
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.dragging = false;
    data.pointerDrag.Reset();
    // A lifted finger is over nothing any more.
    HandlePointerExitAndEnter(data, nullptr);
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data,
                                                      GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    GameObject* exitTarget = ExecuteEvents::GetEventHandler<IPointerExitHandler>(old);
    GameObject* enterTarget = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(newEnter);
    // Stored before the handlers run, so they see the new object, and also when both targets are
    // the same, so that the next frame finds no change and returns early.
    data.pointerEnter = newEnter;
    // Moving between the parts of one control is no exit and no enter.
    if (exitTarget == enterTarget) return;
    if (exitTarget)
        ExecuteEvents::Execute<IPointerExitHandler>(
            exitTarget, data,
            [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    if (enterTarget)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            enterTarget, data,
            [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

bool StandaloneInputModule::ShouldStartDrag(const PointerEventData& data) const {
    if (!data.useDragThreshold) return true;
    EventSystem* system = eventSystem();
    float threshold = system ? system->DragThreshold() : 10.0f;
    // Measured from the press, not from the last frame, so a slow movement adds up. Squares avoid
    // the root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
    glm::vec2 d = data.position - data.pressPosition;
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    // A held pointer that rests sends no drag call in that frame.
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging && ShouldStartDrag(data)) {
        // The begin call runs while `dragging` is still false. The first OnDrag follows below in
        // the same frame unless a handler clears the drag target.
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        data.dragging = true;
        // A drag is never also a click.
        data.eligibleForClick = false;
    }
    if (!data.dragging) return;
    // When the drag belongs to another object than the press, such as a list that scrolls under a
    // pressed button, the pressed one gets its up call now and is forgotten, so the release sends
    // it neither a second up nor a click. A slider that is both keeps its press until the lift.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again because the begin and up handlers above may have changed the target.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(
            target, data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

}  // namespace engine
