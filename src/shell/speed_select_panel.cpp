/*
 * One call toggles the panel. The sizes of the first two buttons choose the direction, then the
 * resizes of all buttons present start together, and `animPlaying` refuses further calls until the
 * last one ends.
 */
#include "shell/speed_select_panel.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

// A missing button counts as not zero, so a gap in either of the first two places makes the call
// shrink the panel.
bool IsZero(const engine::Ref<engine::RectTransform>& rect) {
    return rect && rect->sizeDelta() == glm::vec2(0.0f, 0.0f);
}

}  // namespace

void SpeedSelectPanel::RevealButtons() {
    if (animPlaying) return;
    const bool reveal =
        optionsButtons.size() >= 2 && IsZero(optionsButtons[0]) && IsZero(optionsButtons[1]);
    // The panel is busy until the last button's resize (the fourth, in a full scene) is done;
    // a missing button never holds it busy.
    int last = -1;
    // The limit of four keeps the index inside kRevealSizes. With buttons 0, 1 and 3 present, last
    // is 3 and the gap at 2 is skipped below.
    for (size_t i = 0; i < optionsButtons.size() && i < 4; ++i)
        if (optionsButtons[i]) last = static_cast<int>(i);
    if (last < 0) {
        engine::Log::Warning("SpeedSelectPanel: no option buttons to reveal", this);
        return;
    }
    animPlaying = true;
    for (int i = 0; i <= last; ++i) {
        engine::RectTransform* rect = optionsButtons[i].Get();
        if (!rect) continue;
        auto tween = reveal ? engine::DOSizeDelta(rect, kRevealSizes[i], kResizeTime)
                                  .SetEase(engine::Ease::OutBack)
                            : engine::DOSizeDelta(rect, {0.0f, 0.0f}, kResizeTime)
                                  .SetEase(engine::Ease::InBack);
        // All resizes take the same time, so one stands for all. Both endings clear the flag, or a
        // killed tween would leave the panel refusing calls.
        if (i == last) {
            engine::Ref<SpeedSelectPanel> self(this);
            tween.OnComplete([self] {
                if (self) self->animPlaying = false;
            });
            tween.OnKill([self] {
                if (self) self->animPlaying = false;
            });
        }
    }
}
