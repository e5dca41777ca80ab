#pragma once
// How large a screen-space canvas's units are: with ScaleWithScreenSize (the default) the
// canvas is laid out as if the screen were referenceResolution and scaled to the real one,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend in between (the
// blend is taken on a log scale, so that halving one side and doubling the other cancel).
// With screenMatchMode Expand the canvas grows on one side instead, so that the whole
// reference rectangle fits on the screen (panels laid out for it stay whole in a tall or a
// wide window). ConstantPixelSize uses scaleFactor as it is.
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

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;
};

}  // namespace engine
