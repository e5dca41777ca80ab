/*
 * Turns input positions into base points and runs the brush's filter chain over them.
 * ResetBrushContext must come first in a stroke; then each AddPoint appends a timed base point and
 * ApplyFilters hands the context to the start filter, which works on both point lists. The nodes
 * of the lists come from a pool in the shared brush state and go back to it through
 * ReleasePointNode, so they are moved between lists rather than allocated anew.
 */
#include "tintwork/tools/brush_context.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tintwork/controllers/input_controller.h"
#include "tintwork/tools/brush.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/tools/stroke_canvas.h"
#include "tintwork/utils/material_cache.h"

namespace Tintwork::Tools {

BrushContext::BrushContext(StrokeCanvas* canvas_, Tools::LineConfig* lineConfig_,
                           Controllers::InputController* sourceInputHandler_,
                           engine::Camera* sourceInputCamera)
    : SourceInputCamera(sourceInputCamera),
      canvas(canvas_),
      lineConfig(lineConfig_),
      sourceInputHandler(sourceInputHandler_) {}

BrushContext::~BrushContext() {
    Reset();
}

Tools::Brush* BrushContext::Brush() const {
    return lineConfig ? lineConfig->brush.get() : nullptr;
}

void BrushContext::ResetBrushContext() {
    ClearPointList(points);
    ClearPointList(basePoints);
    pointId = 0;
    pointTime = static_cast<float>(StrokeClockNow());
    firstPointSetup = true;
    // Its own random stream: the stroke's draws repeat from its seed whatever else draws.
    if (!seedGiven) seed = engine::Random::NextSeed();
    // A given seed serves one stroke: the next reset without another SetSeed draws a fresh one.
    seedGiven = false;
    randomStream.seed(seed);
}

void BrushContext::AddPoint(glm::vec2 worldPoint) {
    if (firstPointSetup) {
        firstPointSetup = false;
        const glm::vec2 p = canvas ? glm::vec2(canvas->WorldPosition()) : glm::vec2(0);
        const glm::vec2 size = canvas ? canvas->Size() : glm::vec2(1);
        FirstPointPixelPosition = worldPoint - p;
        // The canvas position is taken as its centre, hence the half added: on a canvas 200 wide
        // centred at x = 0, a touch at x = 50 gives 50 / 200 + 0.5 = 0.75.
        FirstPointUVPosition = {(worldPoint.x - p.x) / size.x + 0.5f,
                                (worldPoint.y - p.y) / size.y + 0.5f};
        // A touch on a line of the outline takes the nearest area as its own.
        if (canvas)
            FirstPointUVPosition = Utils::ResolveRegionOrigin(*canvas, FirstPointUVPosition);
        IsFirstPointInLine = true;
    } else {
        IsFirstPointInLine = false;
    }
    Point& point = *GetPointNode(basePoints);
    point.basePointId = pointId++;
    point.IsBasePoint = true;
    point.Position = worldPoint;
    point.Scale = 1;
    const Tools::Brush* brush = Brush();
    point.Size = brush ? brush->baseSize : glm::vec2(100, 100);
    point.Time = static_cast<float>(StrokeClockNow()) - pointTime;
    if (point.IsFirstBasePointFromInput()) {
        point.Velocity = 0;
    } else {
        // The time step is held between 0.001 and 0.05 seconds. The lower bound avoids a division
        // by zero for two positions in one frame; the upper one keeps a pause from hiding the
        // speed of the move after it: 10 units after a 2 second rest count as 10 / 0.05 = 200, not
        // 5.
        timeDiff = std::max(point.Time - previousPointTime, 0.001f);
        point.Velocity =
            glm::distance(previouPointPosition, worldPoint) / std::clamp(timeDiff, 0.0f, 0.05f);
    }
    previouPointPosition = worldPoint;
    previousPointTime = point.Time;
}

void BrushContext::ApplyFilters(bool lastPoint) {
    IsLastPointInLine = lastPoint;
    const Tools::Brush* brush = Brush();
    if (!brush || !brush->startFilter)
        return;  // LineConfig reported the missing brush when it started
    // Holds for the whole run of the chain, so that the filters' random draws come from this
    // stroke's stream and advance it from one update to the next.
    engine::Random::StreamScope stream(randomStream);
    brush->startFilter->Apply(*this);
}

void BrushContext::RefreshPreview() {
    if (basePoints.empty()) return;
    IsFirstPointInLine = false;  // the first position was handled: nothing is stamped again
    ApplyFilters(false);
}

bool BrushContext::IsFinalAcrossAllTouches() const {
    if (!sourceInputHandler || sourceInputHandler->ContextByLineId.empty()) return true;
    return sourceInputHandler->ContextByLineId.rbegin()->second.get() == this;
}

PointNode BrushContext::GetPointNode(PointList& into) {
    BrushState& state = GetBrushState();
    if (!state.pointPool.empty()) {
        // Splicing relinks the node without copying the point or allocating, and iterators to
        // other nodes stay valid.
        into.splice(into.end(), state.pointPool, state.pointPool.begin());
        PointNode node = std::prev(into.end());
        node->Reset();
        return node;
    }
    // A new point is in the same reset state as a recycled one, so a filter never sees a
    // difference between a warm and a cold pool.
    ++state.pointsCreated;
    into.emplace_back();
    PointNode node = std::prev(into.end());
    node->Reset();
    return node;
}

void BrushContext::ReleasePointNode(PointList& from, PointNode node) {
    // The point is reset on its way into the pool as well as on its way out, so a pooled node
    // holds nothing of the stroke it came from.
    node->Reset();
    PointList& pool = GetBrushState().pointPool;
    pool.splice(pool.end(), from, node);
}

PointNode BrushContext::GetNormalCloneFromBasePoint(const Point& basePoint, PointList& into) {
    PointNode node = GetPointNode(into);
    node->CopyFrom(basePoint);
    node->IsBasePoint = false;
    return node;
}

PointNode BrushContext::GetLastBasePointNormalClone(PointList& into) {
    return GetNormalCloneFromBasePoint(basePoints.back(), into);
}
PointNode BrushContext::GetFirstBasePointNormalClone(PointList& into) {
    return GetNormalCloneFromBasePoint(basePoints.front(), into);
}

bool BrushContext::IsDistanceBetweenLastTwoBasePointLessThan(float distance) const {
    // With fewer than two entries in either list there is nothing to compare, and the answer is
    // "not close", so the start of a stroke is never taken for a repeat.
    if (points.size() < 2 || basePoints.size() < 2) return false;
    auto last = basePoints.rbegin();
    auto prev = std::next(last);
    return glm::distance(last->Position, prev->Position) < distance;
}

void BrushContext::RemoveLastNodePointAndReturnToPull() {
    if (points.empty()) {
        engine::Log::Warning("points list is empty");
        return;
    }
    ReleasePointNode(points, std::prev(points.end()));
}

void BrushContext::RemoveLastBaseNodePointAndReturnToPull() {
    if (basePoints.empty()) {
        engine::Log::Warning("base points list is empty");
        return;
    }
    ReleasePointNode(basePoints, std::prev(basePoints.end()));
}

void BrushContext::RemoveFirstNodePointAndReturnToPull() {
    if (!points.empty()) ReleasePointNode(points, points.begin());
}

void BrushContext::RemoveFirstBaseNodePointAndReturnToPull() {
    if (!basePoints.empty()) ReleasePointNode(basePoints, basePoints.begin());
}

void BrushContext::RemoveAllAppliedToCanvasPointsExceptLast() {
    // Works from the oldest point and drops it only while the one after it is stamped too. Of
    // three stamped points followed by a temporary one, the first two go and the third stays as
    // the last stamped point.
    while (!points.empty()) {
        auto first = points.begin();
        auto next = std::next(first);
        if (first->Status != PointStatus::CopiedToCanvas || next == points.end() ||
            next->Status != PointStatus::CopiedToCanvas)
            break;
        ReleasePointNode(points, first);
    }
}

void BrushContext::RemoveAllTempPoints() {
    // Stops at the newest point that is not temporary; a temporary point further towards the head
    // stays.
    while (!points.empty() && points.back().Status == PointStatus::Temporary)
        ReleasePointNode(points, std::prev(points.end()));
}

void BrushContext::RemoveAllBasePointsExceptLast(size_t numberOfPointsToLeave) {
    // The oldest points go first, so the newest ones remain; 0 empties the list, and a list that
    // is already short enough is untouched.
    while (basePoints.size() > numberOfPointsToLeave)
        ReleasePointNode(basePoints, basePoints.begin());
}

void BrushContext::Reset() {
    ClearPointList(points);
    ClearPointList(basePoints);
}

void BrushContext::ClearPointList(PointList& list) {
    while (!list.empty()) ReleasePointNode(list, std::prev(list.end()));
}

void BrushContext::ForEachUncopiedToCanvasPoint(PointType pointType,
                                                const std::function<void(Point&)>& action) {
    ForEachUncopied(pointType, action);
}

std::string BrushContext::ToString() const {
    std::ostringstream s;
    s << " ---- " << engine::Time::timeSinceLevelLoad() << " ----- \n";
    for (const Point& p : points) s << p.ToString() << "\n";
    return s.str();
}

}  // namespace Tintwork::Tools
