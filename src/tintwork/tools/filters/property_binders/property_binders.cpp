/*
 * Copies values from the canvas, the line settings or the point itself into the look of points
 * that are not stamped yet. Hue offsets build on the hue already there, and the texture and size
 * steps need a material, so those have to be set by earlier steps. Hue by distance also carries
 * its running length in the context from one run to the next.
 */
#include "tintwork/tools/filters/property_binders/property_binders.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Tools::Filters::PropertyBinders {

// Linear between the two velocities and flat outside them. With value 1 at velocity 0 and value 3
// at 10, velocity 5 gives 1 - 5 * (1 - 3) / 10 = 2. The values may also fall as velocity grows.
// With equal limits, a v that is a number returns before the division.
float MapVelocity(float v, float minValue, float minVelocity, float maxValue, float maxVelocity) {
    if (v <= minVelocity) return minValue;
    if (v >= maxVelocity) return maxValue;
    return minValue - (v - minVelocity) * (minValue - maxValue) / (maxVelocity - minVelocity);
}

namespace {
float LoopUnit(float value) {  // wraps into [0, 1)
    float w = value - std::floor(value);
    // A tiny negative value such as -1e-9 gives a difference that rounds to 1 in float, so it is
    // sent to 0. Otherwise 1.25 gives 0.25 and -0.25 gives 0.75.
    return w >= 1.0f ? 0.0f : w;
}
}  // namespace

bool BindColorToDefaultCanvasColor::FilterBody(BrushContext& context) {
    if (!context.Canvas()) return true;
    const engine::Color c = context.Canvas()->DefaultBgColor();
    context.ForEachUncopied(pointType, [c](Point& p) { p.PointColor.SetColor(c); });
    return true;
}

bool BindColorToLineConfig::FilterBody(BrushContext& context) {
    if (!context.LineConfig()) return true;
    const PointColor c = context.LineConfig()->color;
    context.ForEachUncopied(pointType, [&c](Point& p) { p.PointColor.CopyFrom(c); });
    return true;
}

bool BindColorToScale::FilterBody(BrushContext& context) {
    // The scale is handed over as it is, with no mapping to a channel's range.
    const ChangeType type = changeType;
    context.ForEachUncopied(pointType, [type](Point& p) {
        PointColor& c = p.PointColor;
        switch (type) {
            case ChangeType::Red:
                c.SetR(p.Scale);
                break;
            case ChangeType::Green:
                c.SetG(p.Scale);
                break;
            case ChangeType::Blue:
                c.SetB(p.Scale);
                break;
            case ChangeType::Alpha:
                c.SetAlpha(p.Scale);
                break;
            case ChangeType::Hue:
                c.SetH(p.Scale);
                break;
            case ChangeType::Saturation:
                c.SetS(p.Scale);
                break;
            case ChangeType::Value:
                c.SetV(p.Scale);
                break;
        }
    });
    return true;
}

bool BindHueOffsetToVelocity::FilterBody(BrushContext& context) {
    const VelocityHueProp lo = min, hi = max;
    context.ForEachUncopied(pointType, [lo, hi](Point& p) {
        const float k = MapVelocity(p.Velocity, lo.hue, lo.velocity, hi.hue, hi.velocity);
        // A hue of 0.9 with an offset of 0.3 wraps round to 0.2.
        p.PointColor.SetH(LoopUnit(k + p.PointColor.H()));
    });
    return true;
}

bool BindHueOffsetToDistance::FilterBody(BrushContext& context) {
    // The points not stamped yet, newest first; they are coloured oldest first.
    std::vector<Point*>& fresh = scratch;
    fresh.clear();
    context.ForEachUncopied(PointType::InterpolatedPoint, [&fresh](Point& p) {
        // Temporary points are made again later, so counting them would add the same stretch
        // twice.
        if (p.Status == PointStatus::ReadyToApply) fresh.push_back(&p);
    });
    // A period of zero cannot be divided by, so anything not above zero counts as 1.
    const float turn = period > 0 ? period : 1;
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
        Point& p = **it;
        // Nothing is added for the very first point, as there is no earlier position to measure
        // from.
        if (context.DistanceStarted)
            context.DistanceDrawn += glm::distance(context.DistanceAt, p.Position);
        context.DistanceStarted = true;
        context.DistanceAt = p.Position;
        // At a period of 100, 250 units drawn and a hue of 0.1 give 2.6, which wraps to 0.6.
        p.PointColor.SetH(LoopUnit(context.DistanceDrawn / turn + p.PointColor.H()));
    }
    return true;
}

bool BindMainTexToLineConfig::FilterBody(BrushContext& context) {
    if (!context.LineConfig()) return true;
    const auto texture = context.LineConfig()->texture;
    context.ForEachUncopied(pointType, [&texture](Point& p) {
        if (p.Material) p.Material->SetMainTexture(texture);
    });
    return true;
}

bool BindScaleToLineConfig::FilterBody(BrushContext& context) {
    // Without a line config the points get scale 1, which also replaces a scale set earlier.
    const float s = context.LineConfig() ? context.LineConfig()->scale : 1.0f;
    context.ForEachUncopied(pointType, [s](Point& p) { p.Scale = s; });
    return true;
}

bool BindScaleToVelocity::FilterBody(BrushContext& context) {
    const float s = context.LineConfig() ? context.LineConfig()->scale : 1.0f;
    const VelocityScaleProp lo = min, hi = max;
    context.ForEachUncopied(pointType, [lo, hi, s](Point& p) {
        // The line's scale multiplies the mapped one: 2 from the velocity and 1.5 from the line
        // give 3.
        p.Scale = MapVelocity(p.Velocity, lo.scale, lo.velocity, hi.scale, hi.velocity) * s;
    });
    return true;
}

bool BindSizeToSourceTexture::FilterBody(BrushContext& context) {
    context.ForEachUncopied(pointType, [](Point& p) {
        if (!p.Material) return;
        const auto tex = p.Material->MainTexture();
        // The size is the texture's own in pixels; a point whose material has no main texture
        // keeps the size it had.
        if (tex) p.Size = {static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    });
    return true;
}

}  // namespace Tintwork::Tools::Filters::PropertyBinders
