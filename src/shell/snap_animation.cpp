/*
 * Plays the click, then builds one sequence on the flash picture: growth ends at 0.5 s, the hold
 * at 1.5 s and the fade at 2 s.
 */
#include "shell/snap_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "shell/audio_manager.h"

namespace {
constexpr float kFlashScale = 3.5f;
constexpr float kGrowTime = 0.5f;
constexpr float kHoldTime = 1.0f;
constexpr float kFadeTime = 0.5f;
}  // namespace

void snapAnimation::Snap() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play("CameraClick");
    // The click sounds even when there is no picture to flash.
    if (!flashGFX) return;
    engine::Transform* flash = flashGFX.Get();
    engine::UIImage* image = flash->GetComponent<engine::UIImage>();
    auto sequence = engine::Tweens::Sequence();
    // A zero-length fade makes the picture opaque as the first step of the sequence.
    if (image) sequence.Append(engine::DOFade(image, 1.0f, 0.0f));
    sequence.Append(engine::DOScale(flash, kFlashScale, kGrowTime)).AppendInterval(kHoldTime);
    if (image) sequence.Append(engine::DOFade(image, 0.0f, kFadeTime));
    // Joined to the fade, so both end together.
    sequence.Join(engine::DOScale(flash, 0.0f, kFadeTime)).SetTarget(flash);
}
