/*
 * Turns a held pointer into a single click: Update adds up frame time while the pointer is down,
 * and Reset ends the hold both on release and after the click.
 */
#include "shell/long_click_button.h"

#include "engine/core/time.h"
#include "engine/ui/ui_image.h"

void LongClickButton::Update() {
    if (!pointerDown) return;
    pointerDownTimer += engine::Time::deltaTime();
    if (pointerDownTimer > holdTime) {
        clickEvent.Invoke();
        Reset();
    }
    // After a completed hold Reset has already zeroed the timer, so this writes 0. The test avoids
    // dividing by a holdTime of 0.
    if (fillImage) fillImage->fillAmount = holdTime > 0 ? pointerDownTimer / holdTime : 0.0f;
}

void LongClickButton::OnPointerDown(engine::PointerEventData&) {
    pointerDown = true;
}

void LongClickButton::OnPointerUp(engine::PointerEventData&) {
    Reset();
}

void LongClickButton::Reset() {
    pointerDown = false;
    pointerDownTimer = 0;
    if (fillImage) fillImage->fillAmount = 0;
}
