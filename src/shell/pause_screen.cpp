/*
 * Slides the pause panel with two tweens that aim at fixed positions, so the target does not
 * depend on where the panel stands.
 */
#include "shell/pause_screen.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

void PauseScreen::OnPause() {
    engine::DOMove(transform(), {0.0f, kShownY, 0.0f}, kSlideTime).SetUpdate(true);
}

void PauseScreen::OnUnpause() {
    engine::DOMove(transform(), {0.0f, kHiddenY, 0.0f}, kSlideTime)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true);
}
