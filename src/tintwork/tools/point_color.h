#pragma once
// The colour of one stamp, kept in RGB and HSV at once. Writing a channel of one model
// recomputes the other; writing a value equal to the stored one does nothing.
#include "engine/core/color.h"

namespace Tintwork::Tools {

class PointColor {
  public:
    float alpha = 1, r = 1, g = 1, b = 1;
    float h = 0.5f, s = 0.97f, v = 0.97f;

    // Opaque white with its HSV computed from the RGB (hue 0, saturation 0, value 1).
    static PointColor White();

    engine::Color Color() const { return {r, g, b, alpha}; }
    void SetColor(const engine::Color& c);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    float R() const { return r; }
    float G() const { return g; }
    float B() const { return b; }
    void SetR(float value);
    void SetG(float value);
    void SetB(float value);
    float H() const { return h; }
    float S() const { return s; }
    float V() const { return v; }
    void SetH(float value);
    void SetS(float value);
    void SetV(float value);

    void UpdateHSVBaseOnRGB();
    void UpdateRGBBaseOnHSV();
    void CopyFrom(const PointColor& other) { *this = other; }
    void SetSelfWhite();

    bool operator==(const PointColor&) const = default;
};

}  // namespace Tintwork::Tools
