#pragma once
// Base of the controls (button, toggle, slider): the interactable switch, and the colour
// tint of its target graphic for the normal, pressed and disabled states (blended over
// colors.fadeDuration of real time; a state set before the control's first frame shows at
// once, so a screen never opens with a control fading into its state). A control is
// interactable when `interactable` is set and no canvas group above it says otherwise.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the Graphic on the same object when unset.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    Color TargetTint() const;

  private:
    void ApplyTint(bool instant);

    bool pressed = false, hovered = false;
    Color fadeFrom = Color::White(), fadeTo = Color::White();
    float fadeElapsed = 0;
    bool fading = false;
    bool shown = false;  // a frame has passed since the control was enabled
};

}  // namespace engine
