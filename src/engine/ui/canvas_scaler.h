#pragma once
// How large a screen-space canvas's units are: with ScaleWithScreenSize (the default) the
// canvas is laid out as if the screen were referenceResolution and scaled to the real one,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend in between (the
// blend is taken on a log scale, so that halving one side and doubling the other cancel).
// With screenMatchMode Expand the canvas grows on one side instead, so that the whole
// reference rectangle fits on the screen (panels laid out for it stay whole in a tall or a
// wide window). ConstantPixelSize uses scaleFactor as it is.
//
// Touch: with pressSize set (the reference size of the smallest control a finger presses on
// the canvas), the scale never shows that control smaller than kPressMillimetres at the
// screen's density (engine::Screen::Dpi). On a small or dense screen the canvas then gets
// fewer reference pixels than referenceResolution on a side, and its layout must fit the
// canvas's own rectangle. Controls drawn at pressSize or larger stay 9 mm or more, whatever
// the window's shape; a gap of pressSize * 2 / 9 reference pixels is at least 2 mm.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight only
    float scaleFactor = 1.0f;         // ConstantPixelSize only
    float pressSize = 0.0f;           // ScaleWithScreenSize only; 0: no touch rule
    static constexpr float kPressMillimetres = 9.0f;

    // Screen pixels per canvas unit for a screen of this size (at the screen's density).
    float ScaleFor(glm::vec2 screenSize) const;
    // The smallest scale at which `pressSize` reference pixels are kPressMillimetres across.
    static float PressScale(float pressSize);
};

}  // namespace engine
