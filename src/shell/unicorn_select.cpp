/*
 * Stores the chosen character and shows or hides the panel that offers the choice. The two choice
 * methods only pass a set, or null, to StoreSelectedCharacter; they do not close the panel.
 * TransitionOut keeps no open flag of its own but reads the group's alpha and builds one sequence
 * from it.
 */
#include "shell/unicorn_select.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "shell/character_selection.h"

void UnicornSelect::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void UnicornSelect::SelectUnicorn(std::shared_ptr<engine::AnimatorOverrideController> set) {
    StoreSelectedCharacter(std::move(set));
}

void UnicornSelect::SetAsZimmi() {
    StoreSelectedCharacter(nullptr);
}

void UnicornSelect::TransitionOut() {
    // Looked up again because the panel may be toggled before its Start has run.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    auto sequence = engine::Tweens::Sequence();
    // Steps run one after another, so three buttons take 1 + 3 x 0.2 = 1.6 s to show and 3 x 0.1 +
    // 1 = 1.3 s to hide.
    if (group->alpha == 0.0f) {
        sequence.Append(engine::DOFade(group, 1.0f, kFadeTime));
        for (const auto& button : unicornButtons)
            if (button)
                sequence.Append(engine::DOScale(button->transform(), 1.0f, kPopTime)
                                    .SetEase(engine::Ease::OutBack));
        // Set at once, outside the sequence, so the group takes input while still fading in. When
        // hiding, input stays on until the fade is over.
        group->interactable = true;
        group->blocksRaycasts = true;
    } else {
        for (const auto& button : unicornButtons)
            if (button)
                sequence.Append(engine::DOScale(button->transform(), 0.0f, kShrinkTime)
                                    .SetEase(engine::Ease::InBack));
        sequence.Append(engine::DOFade(group, 0.0f, kFadeTime));
        engine::Ref<engine::CanvasGroup> ref(group);
        sequence.AppendCallback([ref] {
            if (ref) ref->interactable = false;
        });
        sequence.OnComplete([ref] {
            if (ref) ref->blocksRaycasts = false;
        });
    }
    sequence.SetTarget(this);
}
