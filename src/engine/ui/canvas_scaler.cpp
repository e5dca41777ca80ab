/*
 * Works out the screen pixels per canvas unit, raising the fitted scale where the touch minimum
 * asks for more.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/services/screen.h"

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    float fit;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        fit = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    } else {
        float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        // For a 1920x1080 reference on a 3840x1080 screen the logs are 1 and 0; a match of 0.5
        // gives 2^0.5, about 1.41.
        fit = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return pressSize > 0 ? std::max(fit, PressScale(pressSize)) : fit;
}

float CanvasScaler::PressScale(float pressSize) {
    return pressSize > 0 ? Screen::PixelsFor(kPressMillimetres) / pressSize : 0.0f;
}

}  // namespace engine
