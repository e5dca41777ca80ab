/*
 * Covers a scene while it opens and again while it is left. Awake closes the veil, Start lifts it
 * by a fade or by sliding a handed-over picture away, and Close brings it back. Start and Close
 * share the `fade` handle, and `isClosing` keeps a late Start from lifting a veil that is already
 * falling. Without a veil all three do nothing.
 */
#include "shell/scene_curtain.h"

#include "engine/core/game_object.h"
#include "engine/scene2d/sprite.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/scene_handover.h"

void SceneCurtain::Awake() {
    // Closed from the very first frame, before anything of the scene shows.
    if (!veil) return;
    veil->color = {openColor.r, openColor.g, openColor.b, 1.0f};
    veil->raycastTarget = false;
    veil->gameObject()->SetActive(true);
}

void SceneCurtain::Start() {
    // A Close that came before Start wins. Returning here also leaves a handed-over picture
    // untaken.
    if (!veil || isClosing) return;
    engine::Ref<engine::UIImage> image = veil;
    if (auto picture = SceneHandover::Take()) {
        // The picture covers the screen exactly (the canvas's whole rectangle) and slides down
        // by its own height.
        openedOnPicture = true;
        veil->sprite = std::move(picture);
        veil->preserveAspect = false;
        veil->color = engine::Color::White();
        auto* rect = dynamic_cast<engine::RectTransform*>(veil->transform());
        if (rect) {
            plainAnchorMin = rect->anchorMin();
            plainAnchorMax = rect->anchorMax();
            plainSize = rect->sizeDelta();
            plainPosition = rect->anchoredPosition();
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
        // The callbacks keep a Ref and test it before use. With no RectTransform the picture stays
        // still for slideSeconds and is then switched off.
        engine::Ref<engine::RectTransform> moved = rect;
        fade = engine::Tweens::To(
                   [] { return 0.0f; },
                   [moved](float progress) {
                       // The height is read at each step, so a resize during the slide is
                       // followed: progress 0.25 of a height of 1080 gives y = -270.
                       if (moved) moved->SetAnchoredPosition({0, -progress * moved->rect().height});
                   },
                   1.0f, slideSeconds)
                   .SetUpdate(true)
                   .OnComplete([image] {
                       if (image) image->gameObject()->SetActive(false);
                   });
        return;
    }
    fade = engine::DOFade(veil.Get(), 0.0f, kLiftSeconds).SetUpdate(true).OnComplete([image] {
        if (image) image->gameObject()->SetActive(false);  // lifted: nothing left to draw
    });
}

void SceneCurtain::Close(engine::Color color, float seconds) {
    if (!veil) return;
    isClosing = true;
    // The lift has to stop first, as its completion would switch the veil's object off in the
    // middle of the fall.
    fade.Kill();
    engine::UIImage* image = veil.Get();
    image->gameObject()->SetActive(true);
    if (openedOnPicture) {
        // Falls as a plain veil from wherever the picture had got to.
        openedOnPicture = false;
        image->sprite = nullptr;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(image->transform())) {
            rect->SetAnchorMin(plainAnchorMin);
            rect->SetAnchorMax(plainAnchorMax);
            rect->SetSizeDelta(plainSize);
            rect->SetAnchoredPosition(plainPosition);
        }
        // The picture was drawn at alpha 1, where a fade to 1 would show no change, so this fall
        // starts from clear. A plain veil keeps its alpha instead: caught at 0.4, it falls from
        // 0.4.
        image->color.a = 0.0f;
    }
    image->color = {color.r, color.g, color.b, image->color.a};
    image->raycastTarget = true;
    fade = engine::DOFade(image, 1.0f, seconds).SetUpdate(true);
}
