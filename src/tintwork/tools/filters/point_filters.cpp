/*
 * Edits the point lists between input and stamping: a status decides whether a point becomes
 * permanent, and nodes no longer needed are released. The walks that start at the newest point
 * stop at the first one already copied to the canvas, so they rely on stamped points lying before
 * the fresh ones in a list.
 */
#include "tintwork/tools/filters/point_filters.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "tintwork/tools/brush_context.h"

namespace Tintwork::Tools::Filters {

bool CloneLastBasePointToPoints::FilterBody(BrushContext& context) {
    if (!context.BasePoints().empty()) context.GetLastBasePointNormalClone(context.Points());
    return true;
}

bool DrawFirstPoint::FilterBody(BrushContext& context) {
    if (context.BasePoints().empty()) return true;
    Point& first = context.BasePoints().front();
    // Alone, the first touch is only a temporary dot; once a second base point arrives it becomes
    // permanent. One already stamped is left as it is, or it would be stamped again.
    if (first.IsFirstBasePointFromInput() && first.Status != PointStatus::CopiedToCanvas)
        first.Status =
            context.BasePoints().size() >= 2 ? PointStatus::ReadyToApply : PointStatus::Temporary;
    return true;
}

bool IgnorePositionsCloseThanSpacing::FilterBody(BrushContext& context) {
    const float d = spacing.GetSpacingValue(context);
    // False tells the caller that the new position was dropped; SplineInterpolator ends its run on
    // it.
    if (context.IsDistanceBetweenLastTwoBasePointLessThan(d)) {
        context.RemoveLastNodePointAndReturnToPull();
        return false;
    }
    return true;
}

bool RemoveAllTempPoints::FilterBody(BrushContext& context) {
    context.RemoveAllTempPoints();
    return true;
}

namespace {
// Keeps the newest of the leading stamped points, so that later spacing still has an anchor: three
// stamped and one ready become one stamped and one ready.
void RemoveLeadingStamped(PointList& list) {
    while (list.size() >= 2 && list.front().Status == PointStatus::CopiedToCanvas &&
           std::next(list.begin())->Status == PointStatus::CopiedToCanvas)
        BrushContext::ReleasePointNode(list, list.begin());
}
}  // namespace

bool RemoveAppliedPointsExceptLast::FilterBody(BrushContext& context) {
    if (HasBit(pointType, PointType::InterpolatedPoint)) RemoveLeadingStamped(context.Points());
    if (HasBit(pointType, PointType::BasePoint)) RemoveLeadingStamped(context.BasePoints());
    return true;
}

bool RemoveDuplicateLastInputPositions::FilterBody(BrushContext& context) {
    PointList& base = context.BasePoints();
    if (base.size() >= 2) {
        const glm::vec2 a = base.back().Position, b = std::prev(base.end(), 2)->Position;
        const glm::vec2 d = a - b;
        // Compares squared lengths, so no root is needed: the limit is about 1e-10, a distance of
        // 0.00001.
        if (glm::dot(d, d) < 9.99999944e-11f) context.RemoveLastBaseNodePointAndReturnToPull();
    }
    return true;
}

bool SetFixedAlpha::FilterBody(BrushContext& context) {
    const float a = alpha;
    context.ForEachUncopied(pointType, [a](Point& p) { p.PointColor.SetAlpha(a); });
    return true;
}

bool SetLastBasePointStatus::FilterBody(BrushContext& context) {
    if (context.BasePoints().empty()) return true;
    const int state = static_cast<int>(pointState);
    const bool first = context.IsFirstPointInLine, last = context.IsLastPointInLine;
    bool match = false;
    // A tap can be first and last at once; either bit then matches it, while MiddlePoints alone
    // does not.
    if (first && (state & static_cast<int>(PointState::FirstPoint))) match = true;
    if (last && (state & static_cast<int>(PointState::LastPoint))) match = true;
    if (!first && !last && (state & static_cast<int>(PointState::MiddlePoints))) match = true;
    if (match) context.BasePoints().back().Status = pointStatus;
    return true;
}

bool SetLastPointReadyToApply::FilterBody(BrushContext& context) {
    if (!context.BasePoints().empty())
        context.BasePoints().back().Status = PointStatus::ReadyToApply;
    return true;
}

bool SetReadyAllPointsExceptLast::FilterBody(BrushContext& context) {
    for (auto it = context.Points().rbegin(); it != context.Points().rend(); ++it) {
        // This point and those before it are on the canvas; making them ready again would stamp
        // them twice.
        if (it->Status == PointStatus::CopiedToCanvas) break;
        it->Status = PointStatus::ReadyToApply;
    }
    return true;
}

namespace {
// Walks backwards so that the later neighbour of each point is already known. A lone fresh point
// has none and keeps its rotation.
void AlignList(PointList& list, float angleAdd) {
    Point* later = nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Status == PointStatus::CopiedToCanvas) break;
        if (later) {
            // Direction from this point to the later one, in degrees: from (0, 0) to (10, 10) is
            // 45, and an angleAdd of 90 makes it 135.
            const float angle =
                std::atan2(later->Position.y - it->Position.y, later->Position.x - it->Position.x) *
                    (180.0f / 3.14159265358979f) +
                angleAdd;
            it->Rotation = angle;
            // The newest point has no later neighbour: it takes the rotation of the one before.
            if (later == &*list.rbegin()) later->Rotation = angle;
        }
        later = &*it;
    }
}
}  // namespace

bool AlignAlongPath::FilterBody(BrushContext& context) {
    if (HasBit(pointType, PointType::InterpolatedPoint)) AlignList(context.Points(), angleAdd);
    if (HasBit(pointType, PointType::BasePoint)) AlignList(context.BasePoints(), angleAdd);
    return true;
}

}  // namespace Tintwork::Tools::Filters
