/*
 * Runs the popup's show and close animations. Each OnEnable picks the picture from the saved flag
 * and builds a new show sequence; ResetNotification kills that sequence and runs two separate
 * tweens, one on the box and one on the background.
 */
#include "shell/baby_sis_popup.h"

#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

engine::UIImage* BabySisPopup::ContainerImage() const {
    return container ? container->GetComponent<engine::UIImage>() : nullptr;
}

void BabySisPopup::Awake() {
    // Must be taken before OnEnable first swaps the picture, or the hint would be lost.
    if (engine::UIImage* image = ContainerImage()) hint = image->sprite;
}

void BabySisPopup::OnEnable() {
    if (engine::UIImage* image = ContainerImage())
        image->sprite = engine::PlayerPrefs::GetInt("BabySisTrigger") == 1 ? sprite : hint;
    // The dimmed background takes touches (a tap on it closes the popup) once it shows.
    auto* bg = GetComponent<engine::UIImage>();
    if (bg) bg->raycastTarget = false;
    showing = engine::Tweens::Sequence();
    auto& sequence = showing;
    sequence.AppendInterval(kShowDelay);
    engine::Ref<engine::UIImage> bgRef(bg);
    sequence.AppendCallback([bgRef] {
        if (bgRef) bgRef->raycastTarget = true;
    });
    if (container)
        sequence.Append(
            engine::DOScale(container->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack));
    if (bg) sequence.Join(engine::DOFade(bg, kDimAlpha, kPopTime));
    sequence.SetTarget(this);
}

void BabySisPopup::ResetNotification() {
    if (animating) return;
    animating = true;
    showing.Kill();  // a close during the wait or the pop-in wins over the rest of it
    // The callbacks run half a second later, when the object may be gone, so they hold Refs and
    // test them.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Ref<BabySisPopup> me(this);
    if (container)
        engine::DOScale(container->transform(), 0.0f, kPopTime)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self] {
                if (self) self->SetActive(false);
            });
    // The end of this fade reopens ResetNotification for the next close; with no background to
    // fade, that happens at once.
    if (auto* bg = GetComponent<engine::UIImage>())
        engine::DOFade(bg, 0.0f, kPopTime).OnComplete([me] {
            if (me) me->animating = false;
        });
    else
        animating = false;
}
