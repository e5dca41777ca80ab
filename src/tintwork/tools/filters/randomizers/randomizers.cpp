/*
 * Scatters, resizes, turns and recolours points with engine::Random, and shifts textures at random
 * when a stroke starts. Apart from the two stroke-start filters, each body hands ForEachUncopied a
 * lambda that draws new numbers for every point it visits. Both stroke-start filters know a new
 * stroke by the same test, the line's first point together with a front base point that came from
 * input, and check that BasePoints() is not empty before reading front().
 */
#include "tintwork/tools/filters/randomizers/randomizers.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Tools::Filters::Randomizers {

using engine::Random;
constexpr float kTwoPi = 6.28318530717959f;

bool JitterPosition::FilterBody(BrushContext& context) {
    const float o = offset;
    context.ForEachUncopied(pointType, [o](Point& p) {
        const float theta = Random::value() * kTwoPi;
        // Folding the sum of two uniform numbers at 1 makes larger radii likelier in proportion,
        // which spreads stamps evenly over the disc instead of crowding its centre. Draws of 0.9
        // and 0.7 sum to 1.6 and fold to 0.4, a radius of 2 when offset is 5.
        const float u = Random::value() + Random::value();
        const float r = (u > 1 ? 2 - u : u) * o;
        p.Offset = {r * std::cos(theta), r * std::sin(theta)};
    });
    return true;
}

bool JitterScale::FilterBody(BrushContext& context) {
    const float lo = scaleMin, hi = scaleMax;
    context.ForEachUncopied(pointType, [lo, hi](Point& p) { p.Scale *= Random::Range(lo, hi); });
    return true;
}

bool MoveToRandomOffset::FilterBody(BrushContext& context) {
    const float lineScale =
        multiplyToBrushSize && context.LineConfig() ? context.LineConfig()->scale : 1.0f;
    const float r = radius * lineScale;
    context.ForEachUncopied(pointType,
                            [r](Point& p) { p.Offset += Random::insideUnitCircle() * r; });
    return true;
}

bool RandomClippingMaskOnBegining::FilterBody(BrushContext& context) {
    const bool strokeStart = context.IsFirstPointInLine && !context.BasePoints().empty() &&
                             context.BasePoints().front().IsFirstBasePointFromInput();
    // baseVector outlives the call: a new stroke picks a fresh pair, and later updates move only
    // y, by 0.005 for a clock delta of 0.5.
    if (strokeStart)
        baseVector = {Random::value() * 100, Random::value() * 100};
    else
        baseVector.y += StrokeClockDelta() * 0.01f;
    context.ClippingMaskOffset = baseVector;
    return true;
}

bool RandomColor::FilterBody(BrushContext& context) {
    context.ForEachUncopied(pointType, [](Point& p) {
        const float r = Random::value(), g = Random::value(), b = Random::value();
        p.PointColor.SetColor({r, g, b, 1});
    });
    return true;
}

bool RandomHue::FilterBody(BrushContext& context) {
    context.ForEachUncopied(pointType,
                            [](Point& p) { p.PointColor.SetH(Random::Range(0.0f, 1.0f)); });
    return true;
}

bool RandomRotation::FilterBody(BrushContext& context) {
    const float lo = minAngle, hi = maxAngle;
    context.ForEachUncopied(pointType, [lo, hi](Point& p) { p.Rotation = Random::Range(lo, hi); });
    return true;
}

bool RandomScale::FilterBody(BrushContext& context) {
    // Without line settings the drawn scale is used as it is.
    const float lineScale = context.LineConfig() ? context.LineConfig()->scale : 1.0f;
    const float lo = scaleMin, hi = scaleMax;
    context.ForEachUncopied(
        pointType, [lo, hi, lineScale](Point& p) { p.Scale = Random::Range(lo, hi) * lineScale; });
    return true;
}

bool RandomTileTexOffsetOnBegining::FilterBody(BrushContext& context) {
    const bool strokeStart = context.IsFirstPointInLine && !context.BasePoints().empty() &&
                             context.BasePoints().front().IsFirstBasePointFromInput();
    if (!strokeStart) return true;
    // Drawn once, outside the lambda, so that all points of this update get the same shift.
    const glm::vec2 o{Random::value() * 100, Random::value() * 100};
    context.ForEachUncopied(pointType, [o](Point& p) {
        if (p.Material) p.Material->SetTextureOffset("_TileTex", o);
    });
    return true;
}

}  // namespace Tintwork::Tools::Filters::Randomizers
