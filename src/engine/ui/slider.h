#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider
// (the value follows the pointer from the first movement, no drag threshold). fillRect is
// stretched from the start to the value and handleRect placed at it, both by their anchors.
// The track is the handle's parent rectangle (else the fill's parent, else the slider's
// own). Setting the value clamps it (and rounds it with wholeNumbers); onValueChanged runs
// on every change.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return min; }
    float maxValue() const { return max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole; }
    void SetWholeNumbers(bool v);

    float value() const { return current; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void Start() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* Track() const;

    float min = 0, max = 1, current = 0;
    bool whole = false;
};

}  // namespace engine
