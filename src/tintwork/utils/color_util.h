#pragma once
// Colour conversions of the coloring engine. Hue is a fraction of a full turn (0..1).
#include "engine/core/color.h"

namespace Tintwork::Utils {

class ColorUtil {
  public:
    // Hues outside [0, 1) (an integer part of h * 6 outside 0..5) give black.
    static void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);
    static engine::Color HsvToRgb(float h, float s, float v);
    // Black gets hue -1 and saturation 0. A grey (max = min > 0) gets hue 0 and saturation 0,
    // so it stays grey whatever hue a later change picks, and a later saturation change
    // starts from red, a valid colour.
    static void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);
    // A bright colour whose hue lies at least a fifth of a turn from the previous one's.
    static engine::Color32 GetRandomColor();
    static float LastHue();
    static void ResetLastHue();
};

}  // namespace Tintwork::Utils
