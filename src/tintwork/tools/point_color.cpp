/*
 * Keeps the RGB and HSV forms of a colour in step by recomputing one from the other after a write.
 * Alpha belongs to neither form and takes no part in the conversion. The channel fields are
 * public, so code that assigns them directly has to call the matching update afterwards.
 */
#include "tintwork/tools/point_color.h"

#include "tintwork/utils/color_util.h"

namespace Tintwork::Tools {

using Utils::ColorUtil;

PointColor PointColor::White() {
    PointColor c;
    c.SetColor(engine::Color::White());
    return c;
}

void PointColor::SetColor(const engine::Color& c) {
    alpha = c.a;
    r = c.r;
    g = c.g;
    b = c.b;
    UpdateHSVBaseOnRGB();
}

void PointColor::SetR(float value) {
    if (r == value) return;
    r = value;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetG(float value) {
    if (g == value) return;
    g = value;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetB(float value) {
    if (b == value) return;
    b = value;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetH(float value) {
    if (h == value) return;
    h = value;
    UpdateRGBBaseOnHSV();
}
void PointColor::SetS(float value) {
    if (s == value) return;
    s = value;
    UpdateRGBBaseOnHSV();
}
// Only RGB is recomputed, so h and s survive v = 0, where RGB is black, and raising v again brings
// the same hue back.
void PointColor::SetV(float value) {
    if (v == value) return;
    v = value;
    UpdateRGBBaseOnHSV();
}

void PointColor::UpdateHSVBaseOnRGB() {
    ColorUtil::RgbToHsv(r, g, b, h, s, v);
}
void PointColor::UpdateRGBBaseOnHSV() {
    ColorUtil::HsvToRgb(h, s, v, r, g, b);
}

// Writes both forms itself, so they agree without a conversion.
void PointColor::SetSelfWhite() {
    alpha = r = g = b = 1;
    h = s = 0;
    v = 1;
}

}  // namespace Tintwork::Tools
