/*
 * Answers a press with a sound and a dip, and a release with the spring back. Both moves start
 * from the current position and replace the one still running, while rest remembers where the
 * button belongs. Without a RectTransform, or before Start has run, only the sound plays.
 */
#include "shell/press_feedback.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"

void PressFeedback::Start() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rest = rect->anchoredPosition();
        haveRest = true;
    }
}

// An object without a Selectable counts as able to answer.
bool PressFeedback::Answers() const {
    const auto* selectable = GetComponent<engine::Selectable>();
    return !selectable || selectable->IsInteractable();
}

void PressFeedback::OnPointerDown(engine::PointerEventData&) {
    if (!Answers()) return;
    down = true;
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && !soundName.empty())
        audio->Play(soundName);
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect || !haveRest) return;
    // At rest the button's place is its own: a layout may have moved it since (the window
    // changed shape).
    if (!move.IsActive()) rest = rect->anchoredPosition();
    move.Kill();
    move = engine::DOAnchorPos(rect, rest - glm::vec2(0.0f, depth), kDownTime)
               .SetEase(engine::Ease::OutQuad)
               .SetUpdate(true);
}

void PressFeedback::OnPointerUp(engine::PointerEventData&) {
    // A press that was refused has no release to answer. One that was accepted springs back even
    // if the control has been disabled meanwhile.
    if (!down) return;
    down = false;
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect || !haveRest) return;
    move.Kill();
    move = engine::DOAnchorPos(rect, rest, kUpTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
}
