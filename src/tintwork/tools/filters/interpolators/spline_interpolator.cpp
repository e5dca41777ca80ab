/*
 * Each run lays a dense curve into the point list and then replaces it with evenly spaced points.
 * The section between the two middle positions is final once a position beyond it is known; the
 * section up to the newest one is temporary and built again next time, unless the line has ended.
 * The finalizer therefore drops the temporary points, keeps three base points for the next input
 * to complete four, and keeps the last stamp as the anchor for spacing.
 */
#include "tintwork/tools/filters/interpolators/spline_interpolator.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"

namespace Tintwork::Tools::Filters::Interpolators {

void SplineInterpolator::InitIfRequired() {
    if (initialized) return;
    linearInterpolator = std::make_unique<LinearInterpolator>();
    ignorePositionsCloseThanSpacing = std::make_unique<IgnorePositionsCloseThanSpacing>();
    initialized = true;
}

void SplineInterpolator::SetupBrushPoints(BrushContext& context) {
    p1 = p2 = p3 = p4 = nullptr;
    numberOfBasePoints = 0;
    // Filled newest first: with two base points p4 and p3 are set while p2 and p1 stay null, so
    // the cases in FilterBody go by numberOfBasePoints.
    Point** slots[4] = {&p4, &p3, &p2, &p1};
    for (auto it = context.BasePoints().rbegin();
         it != context.BasePoints().rend() && numberOfBasePoints < 4; ++it)
        *slots[numberOfBasePoints++] = &*it;
}

void SplineInterpolator::Clone(BrushContext& context, const Point& x, bool temp) {
    Point& p = *BrushContext::GetNormalCloneFromBasePoint(x, context.Points());
    p.Status = temp ? PointStatus::Temporary : PointStatus::ReadyToApply;
}

// The curve runs from b to c, with a and d shaping its ends; from and to only set how dense it is,
// three samples per unit of chord. A chord of 10 gives a step of 1/30. Both ends are left out
// because the caller clones them itself.
void SplineInterpolator::Curve(BrushContext& context, const Point& a, const Point& b,
                               const Point& c, const Point& d, const Point& from, const Point& to,
                               bool temp) {
    diff = to.Position - from.Position;
    diffX = diff.x;
    diffY = diff.y;
    maxD = 3.0f * glm::length(diff);
    if (!(maxD > 0)) return;  // two equal positions: nothing between them
    step = 1.0f / maxD;
    BrushState& state = GetBrushState();
    for (int i = 1;; ++i) {
        const float t = static_cast<float>(i) * step;
        if (!(t < 1.0f) || !state.TakePoint()) break;
        AddInterpolatedPoint(a, b, c, d, t, context, temp);
    }
}

void SplineInterpolator::AddInterpolatedPoint(const Point& q0, const Point& q1, const Point& q2,
                                              const Point& q3, float t, BrushContext& context,
                                              bool isTempPoint) {
    const float tt = t * t, ttt = tt * t;
    // Catmull-Rom weights, which add up to 1: at t = 0.5 they are -0.0625, 0.5625, 0.5625 and
    // -0.0625. The negative outer ones let a blended value go slightly beyond its neighbours.
    t0 = (-ttt + 2 * tt - t) / 2;
    t1 = (3 * ttt - 5 * tt + 2) / 2;
    t2 = (-3 * ttt + 4 * tt + t) / 2;
    t3 = (ttt - tt) / 2;
    Point& p = *BrushContext::GetPointNode(context.Points());
    p.Status = isTempPoint ? PointStatus::Temporary : PointStatus::ReadyToApply;
    auto mix = [this](auto a, auto b, auto c, auto d) { return t0 * a + t1 * b + t2 * c + t3 * d; };
    p.Position = mix(q0.Position, q1.Position, q2.Position, q3.Position);
    p.Time = mix(q0.Time, q1.Time, q2.Time, q3.Time);
    p.Velocity = mix(q0.Velocity, q1.Velocity, q2.Velocity, q3.Velocity);
    p.Scale = mix(q0.Scale, q1.Scale, q2.Scale, q3.Scale);
    p.Size = mix(q0.Size, q1.Size, q2.Size, q3.Size);
    p.Offset = mix(q0.Offset, q1.Offset, q2.Offset, q3.Offset);
    p.Rotation = mix(q0.Rotation, q1.Rotation, q2.Rotation, q3.Rotation);
    // A material cannot be blended, so the first control point's is taken.
    p.Material = q0.Material;
}

void SplineInterpolator::ApplyLinearInterpolation(BrushContext& context) {
    PointList& points = context.Points();
    if (points.size() <= 1) {
        engine::Log::Warning("not enough points for linear interpolation");
        return;
    }
    const float d = spacing.GetSpacingValue(context);
    if (!(d > 0)) return;  // resampling needs a spacing; the dense points stay
    auto start = points.begin();
    // A stamp left from an earlier run is only the anchor; the curve itself starts at the point
    // after it.
    if (start->Status == PointStatus::CopiedToCanvas) ++start;
    // The new points are cloned from the dense ones, so those may be released only afterwards. The
    // front stays, as the last stamp or, before there is one, as the curve's start.
    PointList& created =
        LinearInterpolator::GetInterpolatedPoints(d, points.front().Position, points, start);
    while (points.size() > 1) BrushContext::ReleasePointNode(points, std::prev(points.end()));
    points.splice(points.end(), created);
}

bool SplineInterpolator::FilterBody(BrushContext& context) {
    InitIfRequired();
    ignorePositionsCloseThanSpacing->spacing = spacing;
    // A position too close to the one before ends the run with nothing rebuilt.
    if (!ignorePositionsCloseThanSpacing->FilterBody(context)) return false;
    SetupBrushPoints(context);
    if (numberOfBasePoints == 0) {
        engine::Log::Warning("No input base points here");
        return false;
    }
    const bool e = context.IsLastPointInLine;
    p4->Status = e ? PointStatus::ReadyToApply : PointStatus::Temporary;
    if (numberOfBasePoints >= 2) p3->Status = PointStatus::ReadyToApply;
    switch (numberOfBasePoints) {
        case 1:
            Clone(context, *p4, !e);
            break;
        case 2:
            Clone(context, *p3, !e);
            // There are no neighbours on either side yet, so each end doubles as its own outer
            // control point.
            Curve(context, *p3, *p3, *p4, *p4, *p3, *p4, !e);
            Clone(context, *p4, !e);
            break;
        default:
            Clone(context, *p2, false);
            if (numberOfBasePoints == 3)
                Curve(context, *p2, *p2, *p3, *p4, *p2, *p3, false);
            else
                Curve(context, *p1, *p2, *p3, *p4, *p2, *p3, false);
            Clone(context, *p3, false);
            Curve(context, *p2, *p3, *p4, *p4, *p3, *p4, !e);
            Clone(context, *p4, !e);
            break;
    }
    if (numberOfBasePoints >= 2) ApplyLinearInterpolation(context);
    return true;
}

void SplineInterpolator::FilterFinalizer(BrushContext& context) {
    context.RemoveAllAppliedToCanvasPointsExceptLast();
    context.RemoveAllBasePointsExceptLast(3);
    context.RemoveAllTempPoints();
}

}  // namespace Tintwork::Tools::Filters::Interpolators
