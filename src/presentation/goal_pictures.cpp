/*
 * Once a frame, after the updates, LateUpdate copies the goal the game manager shows into the HUD.
 * It sets the group's alpha, picks the catching or the invasion row, and then fills either the
 * clock or the row of slots. The last drawn count, fill and level are kept between catching
 * frames, and comparing with them tells a new level, which lays the slots out again, from a catch,
 * which pops one. FaintPicture stands apart from this and makes the pale pictures that the slots
 * use until they are filled.
 */
#include "presentation/goal_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arcade/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/scene2d/sprite.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace {
constexpr float kFaintAlpha = 0.3f;  // a slot without a pale picture
// A pale unicorn keeps this much of its own colours over the cream of the HUD's badges.
constexpr float kFaintKeep = 0.45f;
// The mix reads red, green and blue; the alpha here plays no part.
constexpr engine::Color32 kFaintPaper{255, 246, 229, 255};
constexpr float kPopScale = 1.4f;
constexpr float kPopSeconds = 0.35f;

// LateUpdate calls this every frame, so the object is touched only when its state really changes.
// An empty reference is ignored.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

std::shared_ptr<engine::Sprite> GoalPictures::FaintPicture(
    const std::shared_ptr<engine::Sprite>& full) {
    // A sprite without a texture has no pixels to copy, so it gives no pale picture either.
    if (!full || !full->texture) return nullptr;
    engine::Image pale = full->texture->GetImage();
    // A weighted mean, so the result stays within 0 to 255. Over a paper value of 229, an own
    // value of 0 gives 0.55 * 229 = 125.95, rounded to 126.
    const auto mix = [](uint8_t own, uint8_t paper) {
        return static_cast<uint8_t>(std::lround(kFaintKeep * static_cast<float>(own) +
                                                (1.0f - kFaintKeep) * static_cast<float>(paper)));
    };
    // Alpha is left as it was, which keeps the outline and the opaque pixels.
    for (engine::Color32& p : pale.pixels) {
        p.r = mix(p.r, kFaintPaper.r);
        p.g = mix(p.g, kFaintPaper.g);
        p.b = mix(p.b, kFaintPaper.b);
    }
    auto texture =
        std::make_shared<engine::Texture>(std::move(pale), full->texture->name + " pale");
    // Sampling, rectangle, pivot and scale all follow the full sprite, so swapping one for the
    // other in a slot moves and resizes nothing.
    texture->filterMode = full->texture->filterMode;
    texture->wrapMode = full->texture->wrapMode;
    return engine::Sprite::Create(std::move(texture), full->rect, full->pivot, full->pixelsPerUnit,
                                  full->name + " pale");
}

void GoalPictures::LateUpdate() {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    const GameManager::ShownGoal& goal = gm->GetShownGoal();
    if (group) {
        // The words' own alpha is the base, and a pulse lowers it further. With sizes 60 at rest
        // and 100 pulsed, a font size of 80 gives (100 - 80) / 40 = 0.5. The test that pulsed
        // exceeds rest also keeps the divisor above zero.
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
        // The floor keeps a level length of zero from dividing by zero.
        const float length = std::max(goal.levelSeconds, 1e-3f);
        if (clockFill) clockFill->fillAmount = std::clamp(goal.secondsLeft / length, 0.0f, 1.0f);
        if (clockSeconds) {
            // Whole seconds, cut and not rounded: 7.9 shows 7, and a time below zero shows 0.
            const std::string text =
                std::to_string(static_cast<int>(std::max(0.0f, std::trunc(goal.secondsLeft))));
            if (clockSeconds->text != text) clockSeconds->text = text;
        }
        // shown, filled and level keep the values of the last catching frame here.
        return;
    }
    // The goal is held to the slots that exist, and the caught count to the goal, so the loop can
    // use both as slot bounds.
    const int count = std::clamp(goal.goal, 0, static_cast<int>(slots.size()));
    const int caught = std::clamp(goal.caught, 0, count);
    const bool newLevel = count != shown || goal.level != level;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        engine::UIImage* slot = slots[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        const bool visible = i < count;
        if (slot->gameObject()->activeSelf() != visible) slot->gameObject()->SetActive(visible);
        if (!visible) continue;
        const bool full = i < caught;
        const auto index = static_cast<size_t>(goal.level);
        // The level serves as an index into the picture arrays, so it is checked against their
        // size first.
        const bool pale = !full && index < faintPictures.size() && faintPictures[index];
        if (index < unicornPictures.size()) {
            const auto& picture = pale ? faintPictures[index] : unicornPictures[index];
            if (slot->sprite != picture) slot->sprite = picture;
        }
        slot->color.a = full || pale ? 1.0f : kFaintAlpha;
        if (newLevel) {
            // Centres the row on x = 0 and keeps y. At a spacing of 116, three slots stand at
            // -116, 0 and 116, and two at -58 and 58.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(slot->transform()))
                rect->SetAnchoredPosition(
                    {(static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * slotSpacing,
                     rect->anchoredPosition().y});
        }
        // The one just caught pops as it fills.
        if (full && !newLevel && i >= filled) {
            // The scale jumps up at once and the tween brings it back. If filled was 2 and caught
            // is now 3, slot 2 alone pops.
            slot->transform()->SetLocalScale(glm::vec3(kPopScale, kPopScale, 1.0f));
            engine::DOScale(slot->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
        }
    }
    // Stored after the loop, which needs the previous frame's values to see what changed.
    shown = count;
    filled = caught;
    level = goal.level;
}
