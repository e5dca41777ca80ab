/*
 * Runs the tool bar of the coloring screen: the current tool, the palette that is slid into view,
 * and the colour and texture the line paints with. The populate components build their buttons
 * from a template and give each one's click controller the line config and a value, while
 * ColorButton and TextureButton move the highlight and play the sound. ToolBarShift swaps palettes
 * with the tool and reads the selected texture back from the palette. The icon button picks a page
 * and loads the coloring scene.
 */
#include "coloringbook/tool_bar.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/report.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/canvas/configs/extensions.h"
#include "tintwork/ui_controllers/click_controllers.h"

namespace {

void SetAlpha(engine::Graphic* g, float alpha) {
    if (g) g->color.a = alpha;
}

// Callers pick from this list by position: 0 is the highlight, 1 the swatch and 2 the texture's
// picture. Reordering the images in a button template therefore changes what gets coloured or
// faded.
std::vector<engine::UIImage*> Images(engine::GameObject* o) {
    return o->GetComponentsInChildren<engine::UIImage>(true);
}

void GiveSound(engine::GameObject* button, const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = button->GetComponent<engine::AudioSource>();
    if (!source) return;
    source->SetClip(clip);
    // The pitch is drawn once, when the button is built, so a button sounds the same at each tap
    // while its neighbours differ.
    source->SetPitch(RandomSelectPitch());
}

void PlaySound(engine::GameObject* button) {
    if (auto* source = button->GetComponent<engine::AudioSource>(); source && source->clip())
        source->Play();
}

// Moves the highlight from `selected` to `button`.
void MoveHighlight(engine::Ref<engine::GameObject>& selected, engine::GameObject* button) {
    if (selected) engine::DOFade(selected->GetComponent<engine::UIImage>(), 0, kToolBarFade);
    // `selected` refers to the palette's own selectedColor, so this also changes what
    // SelectedTexture() returns.
    selected = button;
    if (button) engine::DOFade(button->GetComponent<engine::UIImage>(), 1, kToolBarFade);
}

}  // namespace

float RandomSelectPitch() {
    return engine::Random::Range(kMinSelectPitch, kMaxSelectPitch);
}

bool ToolBarShift::IsPatternTool(const engine::RawImage* tool) {
    // The kind of a tool is read from its object's name, with case: "PatternBrush" matches and
    // "patternBrush" does not. Renaming a tool's object can change its palette and the line's
    // colour.
    return tool && tool->gameObject()->name.find("Pattern") != std::string::npos;
}

bool ToolBarShift::IsStickerTool(const engine::RawImage* tool) {
    return tool && tool->gameObject()->name.find("Sticker") != std::string::npos;
}

void ToolBarShift::Place(engine::RectTransform* mask, float at, float duration) {
    if (!mask) return;
    // Each mask has its own slide handle, so moving one palette leaves the slides of the others
    // running.
    engine::TweenHandle& slide = mask == colorSwatchMask.Get()     ? colourSlide
                                 : mask == textureSwatchMask.Get() ? patternSlide
                                                                   : stickerSlide;
    // Ends a slide still under way from a quick tool change; otherwise it would go on pulling the
    // mask to its former place, even after a direct placement.
    slide.Kill();
    const glm::vec2 now = mask->anchoredPosition();
    if (duration <= 0)
        mask->SetAnchoredPosition(slideVertically ? glm::vec2{now.x, at} : glm::vec2{at, now.y});
    else if (slideVertically)
        slide = engine::DOAnchorPosY(mask, at, duration);
    else
        slide = engine::DOAnchorPosX(mask, at, duration);
}

// Puts the palettes at once where the current tool needs them, and leaves the line's colour and
// texture alone.
void ToolBarShift::PlacePalettes() {
    const bool pattern = IsPatternTool(currentTool.Get()),
               sticker = IsStickerTool(currentTool.Get());
    Place(colorSwatchMask.Get(), pattern || sticker ? maskOffScreenPos : maskOnScreenPos, 0);
    Place(textureSwatchMask.Get(), pattern ? maskOnScreenPos : maskOffScreenPos, 0);
    Place(stickerSwatchMask.Get(), sticker ? maskOnScreenPos : maskOffScreenPos, 0);
}

void ToolBarShift::Start() {
    // A tool chosen before this (the screen's start tool) has set palettes and colour already:
    // doing it again would take the pattern's white for the colour to give back.
    if (!toolApplied) {
        Place(colorSwatchMask.Get(), maskOnScreenPos, 0);
        Place(textureSwatchMask.Get(), maskOffScreenPos, 0);
        Place(stickerSwatchMask.Get(), maskOffScreenPos, 0);
        // With no previous tool, a pattern or sticker tool counts as newly entered, so the line's
        // present colour is remembered before it turns white.
        ApplyTool(nullptr, currentTool.Get(), 0);
    }
    // Everything is hidden first and the current tool shown last, since it can be in `tools` too.
    for (auto& tool : tools) SetAlpha(tool.Get(), 0);
    SetAlpha(currentTool.Get(), 1);
}

void ToolBarShift::ApplyTool(engine::RawImage* from, engine::RawImage* tool, float duration) {
    toolApplied = true;
    const bool pattern = IsPatternTool(tool), sticker = IsStickerTool(tool);
    // Pattern and sticker tools paint pictures in their own colours: the line is white while
    // one is current, and takes its colour back after. Going from one to the other, or tapping
    // one again, keeps the colour remembered from before either (never their white).
    const bool pictures = pattern || sticker;
    const bool hadPictures = IsPatternTool(from) || IsStickerTool(from);
    // For example, from a pen with a red line to a pattern tool, prevColor becomes red and the
    // line white. From there to a sticker tool neither condition holds, so red stays remembered.
    // Back at the pen, this line restores red.
    if (lineConfig && hadPictures && !pictures) lineConfig->color = prevColor;
    if (lineConfig && pictures && !hadPictures) {
        prevColor = lineConfig->color;
        lineConfig->color.SetColor(engine::Color::White());
    }
    Place(colorSwatchMask.Get(), pictures ? maskOffScreenPos : maskOnScreenPos, duration);
    Place(textureSwatchMask.Get(), pattern ? maskOnScreenPos : maskOffScreenPos, duration);
    Place(stickerSwatchMask.Get(), sticker ? maskOnScreenPos : maskOffScreenPos, duration);
    // The palette's chosen picture, which the other palette may have replaced on the line.
    const engine::Ref<TextureButtonPopulate>& palette = pattern ? patternPalette : stickerPalette;
    // If the palette has nothing selected, the line keeps the texture it has.
    if (lineConfig && pictures && palette)
        if (auto texture = palette->SelectedTexture()) lineConfig->texture = texture;
}

// Published after the updates of the frame, so a tool changed in one of them is reported in the
// same frame.
void ToolBarShift::LateUpdate() {
    if (currentTool) engine::Report::Publish("tool", currentTool->gameObject()->name);
}

void ToolBarShift::SetTool(engine::RawImage* newTool) {
    if (!newTool) return;
    engine::RawImage* previous = currentTool.Get();
    // Runs before currentTool changes, because the colour rule needs both the old and the new
    // tool.
    ApplyTool(previous, newTool, kToolBarFade);
    // Tapping the current tool again must not fade it out.
    if (previous && previous != newTool) engine::DOFade(previous, 0, kToolBarFade);
    currentTool = newTool;
    engine::DOFade(newTool, 1, kToolBarFade);
}

void ColorButtonPopulate::Start() {
    for (size_t i = 0; i < colors.size(); ++i) {
        const engine::Color c = colors[i];
        engine::GameObject* button = engine::Instantiate(colorTemplate, transform());
        buttons.push_back(button);
        if (auto* click =
                button->GetComponent<Tintwork::UIControllers::ChangeColorOnClickController>()) {
            // The click controller gets the line and the colour here; ColorButton handles just the
            // highlight and the sound of the same click.
            click->lineConfig = lineConfig;
            click->color = c;
        }
        if (auto* b = button->GetComponent<ColorButton>()) b->populate = this;
        auto images = Images(button);
        for (size_t k = 0; k < images.size() && k < 2; ++k) images[k]->color = c;
        // An index outside the list, such as -1, matches no button: nothing is highlighted and the
        // line keeps its colour.
        if (static_cast<int>(i) == defaultColorIndex) {
            selectedColor = button;
            if (!images.empty()) engine::DOFade(images[0], 1, kToolBarFade);
            if (lineConfig) lineConfig->color.SetColor(c);
        } else if (!images.empty()) {
            // Has to follow the colouring above, which overwrote the highlight's alpha with that
            // of the palette colour.
            SetAlpha(images[0], 0);
        }
        // Opaque black keeps the second image inside its swatch; a dark grey such as {0.1, 0.1,
        // 0.1, 1} has it switched off.
        if (!(c == engine::Color{0, 0, 0, 1}) && images.size() > 1) {
            auto swatchImages = Images(images[1]->gameObject());
            if (swatchImages.size() > 1) swatchImages[1]->gameObject()->SetActive(false);
        }
        GiveSound(button, selectClip);
    }
}

void ColorButtonPopulate::SetButton(engine::GameObject* button) {
    MoveHighlight(selectedColor, button);
}

void ColorButton::Start() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.Add([this] { SetColor(); }, this);
}
void ColorButton::OnDestroy() {
    // The click handler captures `this`, so it must not outlive the component.
    if (auto* b = GetComponent<engine::Button>()) b->onClick.RemoveOwner(this);
}
void ColorButton::SetColor() {
    if (populate) populate->SetButton(gameObject());
    PlaySound(gameObject());
}

void TextureButtonPopulate::Start() {
    for (size_t i = 0; i < textures.size(); ++i) {
        const auto& sprite = textures[i];
        engine::GameObject* button = engine::Instantiate(textureTemplate, transform());
        buttons.push_back(button);
        // An empty slot in `textures` still gets a button, with a null texture, so button
        // positions keep matching the list's indices.
        std::shared_ptr<engine::Texture> texture = sprite ? sprite->texture : nullptr;
        if (auto* click =
                button
                    ->GetComponent<Tintwork::UIControllers::ChangeLineTextureOnClickController>()) {
            click->lineConfig = lineConfig;
            // This is also where SelectedTexture() finds the texture of the selected button.
            click->texture = texture;
        }
        if (auto* b = button->GetComponent<TextureButton>()) b->populate = this;
        auto images = Images(button);
        if (images.size() > 2) images[2]->sprite = sprite;
        if (static_cast<int>(i) == defaultTextureIndex) {
            selectedColor = button;
            if (!images.empty()) engine::DOFade(images[0], 1, kToolBarFade);
            engine::Log::Info("StartScale: " + button->name);
            // Without applyDefault the default is highlighted and remembered but not put on the
            // line. ToolBarShift fetches it through SelectedTexture() once a tool of this palette
            // becomes current.
            if (lineConfig && applyDefault) lineConfig->texture = texture;
        } else {
            if (!images.empty()) SetAlpha(images[0], 0);
            engine::Log::Info("a: " + button->name);
        }
        GiveSound(button, selectClip);
    }
}

void TextureButtonPopulate::SetButton(engine::GameObject* button) {
    MoveHighlight(selectedColor, button);
}

// Null when no button is selected or the selected one has no click controller; ApplyTool then
// leaves the line's texture as it is.
std::shared_ptr<engine::Texture> TextureButtonPopulate::SelectedTexture() const {
    if (!selectedColor) return nullptr;
    auto* click =
        selectedColor->GetComponent<Tintwork::UIControllers::ChangeLineTextureOnClickController>();
    return click ? click->texture : nullptr;
}

void TextureButton::Start() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.Add([this] { SetTexture(); }, this);
}
void TextureButton::OnDestroy() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.RemoveOwner(this);
}
void TextureButton::SetTexture() {
    if (populate) populate->SetButton(gameObject());
    PlaySound(gameObject());
}

namespace Tintwork::Demo::ColoringBook {

void IconButtonControllerCustom::Start() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.Add([this] { OnButtonClick(); }, this);
    // Must come before RefreshIcon, which reads pageConfig and gives up when it is null.
    pageConfig = pageAsset;
    RefreshIcon();
}

void IconButtonControllerCustom::OnDestroy() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.RemoveOwner(this);
}

void IconButtonControllerCustom::RefreshIcon() {
    auto* b = GetComponent<engine::Button>();
    if (!b || !pageConfig) return;
    Canvas::Configs::TexturePtr icon;
    if (!Canvas::Configs::Extensions::HasUserOrDefaultIcon(pageConfig.get(), icon)) return;
    // The button's target graphic is preferred over a graphic on this object. Just a RawImage can
    // take the icon; with another kind of graphic the picture stays unchanged.
    engine::Graphic* target =
        b->targetGraphic ? b->targetGraphic.Get() : GetComponent<engine::Graphic>();
    if (auto* raw = dynamic_cast<engine::RawImage*>(target)) raw->texture = icon;
}

void IconButtonControllerCustom::OnButtonClick() {
    // The choice is stored before the load, so it is in place when the coloring scene comes up.
    Canvas::AppData::SelectedPageConfig() = pageConfig;
    engine::SceneManager::LoadScene("Coloring2.0");
}

}  // namespace Tintwork::Demo::ColoringBook
