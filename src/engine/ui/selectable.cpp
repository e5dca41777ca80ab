/*
 * Keeps a control's pointer state and blends its graphic's tint towards the matching colour.
 * Pointer events set the flags and call ApplyTint, which either sets the tint at once or starts a
 * fade; Update checks the target again every frame and advances the fade.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shown = false;
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled while held does not come back pressed or hovered.
    pressed = hovered = false;
    ApplyTint(true);
}

Color Selectable::TargetTint() const {
    if (transition != Transition::ColorTint) return Color::White();
    // Disabled wins over pressed, and pressed over hovered.
    Color c = !IsInteractable() ? colors.disabledColor
              : pressed         ? colors.pressedColor
              : hovered         ? colors.highlightedColor
                                : colors.normalColor;
    return c * colors.colorMultiplier;
}

void Selectable::ApplyTint(bool instant) {
    Color target = TargetTint();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (instant || colors.fadeDuration <= 0) {
        g->tint = target;
        fading = false;
        fadeTo = target;
        return;
    }
    // Update calls this every frame; without this exit each call would reset fadeElapsed and the
    // fade would never finish.
    if (target == fadeTo && (fading || g->tint == target)) return;
    // Starting from the tint now shown lets a fade interrupted halfway turn without a jump.
    fadeFrom = g->tint;
    fadeTo = target;
    fadeElapsed = 0;
    fading = true;
}

void Selectable::Update() {
    // The state can change without an event (interactable switched, a group fading out).
    ApplyTint(!shown);
    shown = true;
    Graphic* g = targetGraphic.Get();
    if (!fading || !g) return;
    fadeElapsed += Time::unscaledDeltaTime();
    // With a duration of 0.1, 0.025 seconds give t = 0.25. The duration is above 0 here, since
    // ApplyTint ends the fade otherwise.
    float t = std::min(1.0f, fadeElapsed / colors.fadeDuration);
    g->tint = Color::Lerp(fadeFrom, fadeTo, t);
    if (t >= 1.0f) fading = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Only the press is refused; release and hover are recorded even while the control is not
    // interactable.
    if (!IsInteractable()) return;
    pressed = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyTint(false);
}

}  // namespace engine
