#pragma once
// The coloring screen's own controls on top of the coloring engine: the tool bar that slides
// the colour or the pattern palette in for the current tool, the palettes that build their
// buttons from lists and keep one highlighted, the brush size control and the page picker
// button.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/sprite.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/tools/line_config.h"

// How long the palettes slide and the icons and highlights fade.
inline constexpr float kToolBarFade = 0.3f;

// The tool bar: every tool icon calls SetTool with itself. A tool whose object's name holds
// "Pattern" paints the pattern in white and shows the pattern palette; leaving it gives the
// line back the colour it had before (a sticker tool likewise, with the sticker palette). The
// chosen tool counts from the tap on (its highlight fades in after), so quick taps always leave
// one consistent tool, palette and colour; a screen that opens on a pattern or sticker tool (the
// brush remembered) sets it up as a tap would.
class TextureButtonPopulate;

class ToolBarShift : public engine::Component {
  public:
    engine::Ref<Tintwork::Tools::LineConfig> lineConfig;
    Tintwork::Tools::PointColor prevColor;
    engine::Ref<engine::RectTransform> colorSwatchMask;
    engine::Ref<engine::RectTransform> textureSwatchMask;
    // The sticker palette, shown for a sticker tool as the patterns are for a pattern tool.
    engine::Ref<engine::RectTransform> stickerSwatchMask;
    // The palettes whose chosen picture a pattern or sticker tool paints with: choosing the
    // tool hands the line that palette's picture again.
    engine::Ref<TextureButtonPopulate> patternPalette, stickerPalette;
    float maskOnScreenPos = 0;
    float maskOffScreenPos = 0;
    // The palettes slide along the anchored y instead of x (a palette below the page slides
    // down out of the window).
    bool slideVertically = false;
    engine::Ref<engine::RawImage> currentTool;
    std::vector<engine::Ref<engine::RawImage>> tools;

    static bool IsPatternTool(const engine::RawImage* tool);
    // A tool whose object's name contains "Sticker".
    static bool IsStickerTool(const engine::RawImage* tool);

    void Start() override;
    void LateUpdate() override;  // publishes "tool", the current tool's name
    void SetTool(engine::RawImage* newTool);
    // Puts both palettes where the current tool wants them at once (after a layout change).
    void PlacePalettes();

  private:
    void Place(engine::RectTransform* mask, float at, float duration);
    // The palettes and the line's colour for `tool` (from `from`), moved over `duration`.
    void ApplyTool(engine::RawImage* from, engine::RawImage* tool, float duration);
    bool toolApplied = false;
    engine::TweenHandle colourSlide, patternSlide, stickerSlide;
};

// Rolls each button's pitch between 0.2 and 2.0 so a row of taps sounds like a little tune.
float RandomSelectPitch();
inline constexpr float kMinSelectPitch = 0.2f, kMaxSelectPitch = 2.0f;

// A palette of buttons built from `colors` (or `textures`) with `colorTemplate` (`textureTemplate`)
// when it starts. The template's root is the highlight image, with the button, its click
// controller, a sound source and a palette button; below it the swatch image, and below that
// the decoration (kept for black only) or the pattern image.
class ColorButtonPopulate : public engine::Component {
  public:
    std::vector<engine::Color> colors;
    engine::ObjectTemplate colorTemplate;
    engine::Ref<Tintwork::Tools::LineConfig> lineConfig;
    engine::Ref<engine::GameObject> selectedColor;
    int defaultColorIndex = -1;
    std::shared_ptr<engine::AudioClip> selectClip;

    void Start() override;
    void SetButton(engine::GameObject* button);
    const std::vector<engine::GameObject*>& Buttons() const { return buttons; }

  private:
    std::vector<engine::GameObject*> buttons;
};

class ColorButton : public engine::Component {
  public:
    engine::Ref<ColorButtonPopulate> populate;
    void SetColor();  // plays the button's sound too
    void Start() override;
    void OnDestroy() override;
};

class TextureButtonPopulate : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Sprite>> textures;
    engine::ObjectTemplate textureTemplate;
    engine::Ref<Tintwork::Tools::LineConfig> lineConfig;
    engine::Ref<engine::GameObject> selectedColor;
    int defaultTextureIndex = -1;
    std::shared_ptr<engine::AudioClip> selectClip;
    // Whether the default button's picture goes to the line at start (a second palette on
    // the same line leaves it to the tool bar).
    bool applyDefault = true;

    void Start() override;
    void SetButton(engine::GameObject* button);
    // The picture of the highlighted button; null when none is.
    std::shared_ptr<engine::Texture> SelectedTexture() const;
    const std::vector<engine::GameObject*>& Buttons() const { return buttons; }

  private:
    std::vector<engine::GameObject*> buttons;
};

class TextureButton : public engine::Component {
  public:
    engine::Ref<TextureButtonPopulate> populate;
    void SetTexture();
    void Start() override;
    void OnDestroy() override;
};

// The brush size control's target.
class ChangeBrushSize : public engine::Component {
  public:
    engine::Ref<Tintwork::Tools::LineConfig> lineConfig;
    void SetBrushScale(float scale) {
        if (lineConfig) lineConfig->scale = scale;
    }
};

namespace Tintwork::Demo::ColoringBook {

// One button of the page picker: shows the page's painted icon (its own icon when it was never
// painted) and opens the coloring scene on that page.
class IconButtonControllerCustom : public engine::Component {
  public:
    std::shared_ptr<Canvas::Configs::IPageConfig> pageAsset;
    std::shared_ptr<Canvas::Configs::IPageConfig> pageConfig;

    void Start() override;
    void OnDestroy() override;
    void OnButtonClick();
    // Shows the icon again (after painting, when the picker comes back into view).
    void RefreshIcon();
};

}  // namespace Tintwork::Demo::ColoringBook
