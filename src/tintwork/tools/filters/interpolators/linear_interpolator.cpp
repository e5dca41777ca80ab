/*
 * Walks the newest input segment and places points on it, starting where a circle around the last
 * stamp cuts the line. The body takes that stamp from the front of the point list and the segment
 * from the last two base points, so the finalizer has to leave one of each for the next input. The
 * static helpers hold the geometry, and the spline feeds its dense curve through them too.
 */
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"

namespace Tintwork::Tools::Filters::Interpolators {

bool LinearInterpolator::FilterBody(BrushContext& context) {
    const float d = spacing.GetSpacingValue(context);
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(d > 0)) {
        engine::Log::Error("Spacing must be greater than 0 (setup on canvas)");
        return false;
    }
    PointList& base = context.BasePoints();
    if (base.empty()) return false;
    PointList& points = context.Points();
    if (context.IsFirstPointInLine) {
        context.GetFirstBasePointNormalClone(points)->Status = PointStatus::ReadyToApply;
        return true;
    }
    if (points.empty() || base.size() < 2) return true;
    const glm::vec2 anchor = points.front().Position;
    PointList& created = GetInterpolatedPoints(d, anchor, base, std::prev(base.end(), 2));
    points.splice(points.end(), created);
    return true;
}

void LinearInterpolator::FilterFinalizer(BrushContext& context) {
    context.RemoveAllBasePointsExceptLast(1);
    context.RemoveAllAppliedToCanvasPointsExceptLast();
    context.RemoveAllTempPoints();
}

namespace {
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + t * (b - a);
}
}  // namespace

PointList& LinearInterpolator::GetInterpolatedPoints(float spacing, glm::vec2 startPosition,
                                                     const PointList& list,
                                                     PointList::const_iterator from) {
    PointList& result = GetBrushState().interpolated;
    BrushContext::ClearPointList(result);
    // Stepping past the end iterator below would be undefined, so an empty range leaves here.
    if (from == list.end()) return result;
    BrushState& state = GetBrushState();
    for (auto f = from, t = std::next(from); t != list.end(); f = t, ++t) {
        float rel = 0, step = 0;
        if (!GetFirstPointAndStep(spacing, startPosition, f->Position, t->Position, rel, step))
            continue;
        bool produced = false;
        for (int i = 0;; ++i) {
            const float k = rel + static_cast<float>(i) * step;  // no drift over long segments
            if (k > 1.0f || !state.TakePoint()) break;
            // Cloned from the segment's end, so whatever is not blended below comes from t.
            Point& p = *BrushContext::GetNormalCloneFromBasePoint(*t, result);
            p.Position = Lerp(f->Position, t->Position, k);
            p.Time = Lerp(f->Time, t->Time, k);
            p.Velocity = Lerp(f->Velocity, t->Velocity, k);
            p.Scale = Lerp(f->Scale, t->Scale, k);
            p.Offset = Lerp(f->Offset, t->Offset, k);
            p.Size = Lerp(f->Size, t->Size, k);
            p.Rotation = Lerp(f->Rotation, t->Rotation, k);
            produced = true;
            // With a zero step k would stay the same for every i.
            if (!(step > 0)) break;
        }
        // The anchor moves only when a stamp was made; after a segment too short to hold one, the
        // next is measured from the same stamp.
        if (produced) startPosition = result.back().Position;
    }
    return result;
}

bool LinearInterpolator::GetFirstPointAndStep(float distance, glm::vec2 previousPointPosition,
                                              glm::vec2 vectorStart, glm::vec2 vectorEnd,
                                              float& relativeFirstPoint, float& relativeStep) {
    relativeFirstPoint = relativeStep = 0;
    const float length = glm::distance(vectorEnd, vectorStart);
    if (!(length > 0)) return false;  // a segment of no length has no crossing to find
    const float sin = (vectorEnd.y - vectorStart.y) / length;
    const float cos = (vectorEnd.x - vectorStart.x) / length;
    const glm::vec2 d = previousPointPosition - vectorStart;
    // u is the anchor's place along the segment and v its distance to the side. The sign of v does
    // not matter, since it is only squared or taken as absolute.
    const float u = d.y * sin + d.x * cos;
    const float v = d.x * sin - d.y * cos;
    // The circle does not reach the line; leaving here also keeps the root below real.
    if (std::fabs(v) > distance) return false;
    const float p = std::sqrt(distance * distance - v * v);
    const float nearX = u - p, farX = u + p;
    // A crossing on the joint of two segments can, through rounding, land a hair outside both
    // of them; neither would then stamp it, no later segment could meet the circle, and the
    // rest of the stroke would never be stamped. A crossing that close to an end counts, at
    // that end.
    const float tolerance = 1e-3f * std::max(distance, 1.0f);
    const auto onSegment = [&](float x) { return x >= -tolerance && x <= length + tolerance; };
    float r;
    // The crossing met first along the path wins. Anchor at x = 0, segment from x = 2 to 10,
    // distance 4: u = -2 and p = 4 give -6 and 2, so 2 is taken. That is fraction 0.25 with step
    // 0.5, and the stamps land at x = 4 and 8.
    if (onSegment(nearX))
        r = nearX;
    else if (onSegment(farX))
        r = farX;
    else
        return false;
    // Without the clamp a crossing accepted by the tolerance could give a fraction above 1, which
    // the caller's loop rejects.
    r = std::clamp(r, 0.0f, length);
    relativeFirstPoint = r / length;
    relativeStep = distance / length;
    return true;
}

}  // namespace Tintwork::Tools::Filters::Interpolators
