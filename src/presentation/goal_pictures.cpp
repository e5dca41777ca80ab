#include "presentation/goal_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arcade/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace {
constexpr float kFaintAlpha = 0.3f;
constexpr float kPopScale = 1.4f;
constexpr float kPopSeconds = 0.35f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

void GoalPictures::LateUpdate() {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    const GameManager::ShownGoal& goal = gm->GetShownGoal();
    if (group) {
        float alpha = question ? question->color.a : 1.0f;
        if (question && pulsedFontSize > restFontSize)
            alpha *=
                std::clamp((pulsedFontSize - question->fontSize) / (pulsedFontSize - restFontSize),
                           0.0f, 1.0f);
        group->alpha = goal.shown ? alpha : 0.0f;
    }
    const bool catching = goal.kind == Difficulty::Easy;
    SetActive(catchingRow, catching);
    SetActive(invasionRow, !catching);
    if (!catching) {
        const float length = std::max(goal.levelSeconds, 1e-3f);
        if (clockFill) clockFill->fillAmount = std::clamp(goal.secondsLeft / length, 0.0f, 1.0f);
        if (clockSeconds) {
            const std::string text =
                std::to_string(static_cast<int>(std::max(0.0f, std::trunc(goal.secondsLeft))));
            if (clockSeconds->text != text) clockSeconds->text = text;
        }
        return;
    }
    const int count = std::clamp(goal.goal, 0, static_cast<int>(slots.size()));
    const int caught = std::clamp(goal.caught, 0, count);
    const bool newLevel = count != shown || goal.level != level;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        engine::UIImage* slot = slots[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        const bool visible = i < count;
        if (slot->gameObject()->activeSelf() != visible) slot->gameObject()->SetActive(visible);
        if (!visible) continue;
        if (newLevel) {
            const auto index = static_cast<size_t>(goal.level);
            if (index < unicornPictures.size()) slot->sprite = unicornPictures[index];
            if (auto* rect = dynamic_cast<engine::RectTransform*>(slot->transform()))
                rect->SetAnchoredPosition(
                    {(static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * slotSpacing,
                     rect->anchoredPosition().y});
        }
        const bool full = i < caught;
        slot->color.a = full ? 1.0f : kFaintAlpha;
        // The one just caught pops as it fills.
        if (full && !newLevel && i >= filled) {
            slot->transform()->SetLocalScale(glm::vec3(kPopScale, kPopScale, 1.0f));
            engine::DOScale(slot->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
        }
    }
    shown = count;
    filled = caught;
    level = goal.level;
}
