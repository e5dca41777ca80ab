/*
 * Closes the veil in Awake, lifts it in Start and drops it again in Close, with `fade` holding
 * whichever tween is current.
 */
#include "shell/scene_curtain.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

void SceneCurtain::Awake() {
    // Closed from the very first frame, before anything of the scene shows.
    if (!veil) return;
    veil->color = {openColor.r, openColor.g, openColor.b, 1.0f};
    veil->raycastTarget = false;
    veil->gameObject()->SetActive(true);
}

void SceneCurtain::Start() {
    // A Close that came before Start wins: no lift begins.
    if (!veil || isClosing) return;
    engine::Ref<engine::UIImage> image = veil;
    fade = engine::DOFade(veil.Get(), 0.0f, kLiftSeconds).SetUpdate(true).OnComplete([image] {
        if (image) image->gameObject()->SetActive(false);  // lifted: nothing left to draw
    });
}

void SceneCurtain::Close(engine::Color color, float seconds) {
    if (!veil) return;
    isClosing = true;
    // Left running, the lift would pull alpha back to 0 and then deactivate the veil.
    fade.Kill();
    engine::UIImage* image = veil.Get();
    image->gameObject()->SetActive(true);
    // Alpha is kept, so a veil lifted to 0.3 falls from 0.3 to 1 without a jump.
    image->color = {color.r, color.g, color.b, image->color.a};
    image->raycastTarget = true;
    fade = engine::DOFade(image, 1.0f, seconds).SetUpdate(true);
}
