/*
 * Moves a highlight along a row of buttons by fading the old button's image to 0 and the new one's
 * to 1.
 */
#include "coloringbook/color_pick_gfx.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

namespace {

void FadeHighlight(engine::GameObject* button, float alpha) {
    if (auto* image = button ? button->GetComponent<engine::UIImage>() : nullptr)
        engine::DOFade(image, alpha, ColorPickGFX::kFade);
}

}  // namespace

void ColorPickGFX::Start() {
    if (currentColorBtn || !defaultColor) return;
    currentColorBtn = defaultColor;
    FadeHighlight(currentColorBtn.Get(), 1);
}

void ColorPickGFX::SetButton(engine::GameObject* button) {
    // Choosing the current button again starts no fade-out, which would compete with the fade-in
    // below.
    if (currentColorBtn && currentColorBtn.Get() != button) FadeHighlight(currentColorBtn.Get(), 0);
    currentColorBtn = button;
    FadeHighlight(button, 1);
}
