#pragma once
// How large a screen-space canvas's units are: with ScaleWithScreenSize (the default) the
// canvas is laid out as if the screen were referenceResolution and scaled to the real one,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend in between (the
// blend is taken on a log scale, so that halving one side and doubling the other cancel).
// ConstantPixelSize uses scaleFactor as it is.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;
};

}  // namespace engine
