/*
 * Converts between a value and a place along the track, in both directions. A press or drag
 * becomes a fraction of the track in UpdateDrag, then a value in SetNormalizedValue; Set limits
 * and stores it, and UpdateVisuals turns it back into anchors for the fill and the handle. Changes
 * to the value go through Set, so that drawing and notification stay in step with it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

float Slider::Clamp(float v) const {
    // min may be larger than max, and std::clamp is undefined when its bounds are the wrong way
    // round.
    float lo = std::min(min, max), hi = std::max(min, max);
    v = std::clamp(v, lo, hi);
    return whole ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min = v;
    Set(current, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max = v;
    Set(current, true);
    // Needed even when Set returns early: a value of 5 stays 5 when the maximum goes from 10 to
    // 20, but its place moves from 0.5 to 0.25.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    whole = v;
    Set(current, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (max == min) return 0.0f;
    return std::clamp((current - min) / (max - min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min + (max - min) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and differ from itself in the comparison below. Infinities
    // are ignored too, not clamped to an end.
    if (!std::isfinite(v)) return;
    float clamped = Clamp(v);
    if (clamped == current) return;
    current = clamped;
    UpdateVisuals();
    // Listeners run last, so they find the new value stored and drawn; one that sets the same
    // value again stops at the equality test.
    if (notify) onValueChanged.Invoke(current);
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // Across the slider the anchors span the whole track. Along it, 0.3 fills 0 to 0.3, or 0.7
        // to 1 when reversed.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reverse)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reverse ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::Track() const {
    if (RectTransform* h = handleRect.Get())
        if (auto* p = dynamic_cast<RectTransform*>(h->Parent())) return p;
    if (RectTransform* f = fillRect.Get())
        if (auto* p = dynamic_cast<RectTransform*>(f->Parent())) return p;
    return dynamic_cast<RectTransform*>(transform());
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = Track();
    if (!track) return;
    // The camera of the press comes first, so a drag keeps its mapping when the pointer moves over
    // something else.
    Camera* camera = eventData.pressEventCamera();
    if (!camera) camera = eventData.enterEventCamera();
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  camera, local))
        return;
    Rect r = track->rect();
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Measured from the track's lower or left edge: with r.x = -100, a width of 200 and local.x =
    // 50, n is 0.75. Beyond the ends n leaves 0..1 and SetNormalizedValue clamps it.
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The input module sets this back to true on each press before it calls here, so it has to be
    // cleared each time.
    eventData.useDragThreshold = false;
}

}  // namespace engine
