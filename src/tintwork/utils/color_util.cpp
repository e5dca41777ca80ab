/*
 * Converts colours between RGB and hue, saturation and value, and draws random bright colours from
 * the same conversion. The random draw keeps its last hue in the shared brush state, so each draw
 * depends on the one before it until ResetLastHue puts the hue back to 0.
 */
#include "tintwork/utils/color_util.h"

#include <cmath>

#include "engine/core/random.h"
#include "tintwork/tools/brush_state.h"

namespace Tintwork::Utils {

void ColorUtil::HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
    r = g = b = 0;
    // The wheel has six sectors and f is the position within one. For h = 0.5, s = v = 1: i = 3, f
    // = 0, p = 0, q = 1, giving (0, 1, 1). The hue -1 of black gives i = -6 and returns black.
    const int i = static_cast<int>(h * 6.0f);  // truncated towards zero
    if (i < 0 || i > 5) return;
    const float f = h * 6.0f - static_cast<float>(i);
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (i) {
        case 0:
            r = v;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        default:
            r = v;
            g = p;
            b = q;
            break;
    }
}

engine::Color ColorUtil::HsvToRgb(float h, float s, float v) {
    engine::Color c;
    HsvToRgb(h, s, v, c.r, c.g, c.b);
    c.a = 1;
    return c;
}

void ColorUtil::RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
    const float mn = std::fmin(r, std::fmin(g, b));
    const float mx = std::fmax(r, std::fmax(g, b));
    v = mx;
    if (mx == 0) {
        s = 0;
        h = -1;
        return;
    }
    const float d = mx - mn;
    s = d / mx;
    if (d == 0) {  // a grey: any hue gives it back while s is 0
        h = 0;
        return;
    }
    float hp;
    if (r == mx)
        hp = (g - b) / d;
    else if (g == mx)
        hp = 2 + (b - r) / d;
    else
        hp = 4 + (r - g) / d;
    hp *= 60;
    // Negative when red is largest and blue exceeds green: (1, 0, 0.5) gives -0.5, then -30, then
    // 330 degrees, so h is about 0.917.
    if (hp < 0) hp += 360;
    h = hp / 360;
}

engine::Color32 ColorUtil::GetRandomColor() {
    float& lastH = Tools::GetBrushState().lastHue;
    // The step stops at 0.8 because hues wrap: a larger one would land close to the old hue from
    // the other side. From 0.7, a step of 0.5 gives 0.2.
    lastH = std::fmod(lastH + engine::Random::Range(0.2f, 0.8f), 1.0f);
    const float s = engine::Random::Range(0.8f, 1.0f);
    return HsvToRgb(lastH, s, 1).ToColor32();
}

float ColorUtil::LastHue() {
    return Tools::GetBrushState().lastHue;
}
void ColorUtil::ResetLastHue() {
    Tools::GetBrushState().lastHue = 0;
}

}  // namespace Tintwork::Utils
