#pragma once
// The per-stroke context: the input positions ("base points"), the points to stamp and the
// stroke's first-point data. The input controller makes one per stroke, feeds it positions
// and runs the brush on it.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "tintwork/tools/point.h"

namespace engine {
class Camera;
}
namespace Tintwork::Controllers {
class InputController;
}

namespace Tintwork::Tools {

class Brush;
class LineConfig;
class StrokeCanvas;

class BrushContext {
  public:
    BrushContext(StrokeCanvas* canvas, Tools::LineConfig* lineConfig,
                 Controllers::InputController* sourceInputHandler,
                 engine::Camera* sourceInputCamera);
    // The nodes still in the lists go back to the pool, so strokes do not drain it.
    ~BrushContext();
    BrushContext(const BrushContext&) = delete;
    BrushContext& operator=(const BrushContext&) = delete;

    glm::vec2 ClippingMaskOffset{0, 0};
    glm::vec2 FirstPointPixelPosition{0, 0};
    glm::vec2 FirstPointUVPosition{0, 0};
    bool IsFirstPointInLine = false;
    bool IsLastPointInLine = false;
    std::shared_ptr<engine::Material> Material;  // a free slot for filters
    // Canvas units drawn so far along the stroke, up to `DistanceAt` (kept by the filters that
    // bind a property to the distance, for the points they have seen).
    float DistanceDrawn = 0;
    glm::vec2 DistanceAt{0, 0};
    bool DistanceStarted = false;
    engine::Camera* SourceInputCamera = nullptr;

    StrokeCanvas* Canvas() const { return canvas; }
    Tools::LineConfig* LineConfig() const { return lineConfig; }
    Tools::Brush* Brush() const;
    PointList& Points() { return points; }
    PointList& BasePoints() { return basePoints; }
    const PointList& Points() const { return points; }
    const PointList& BasePoints() const { return basePoints; }
    Controllers::InputController* SourceInputHandler() const { return sourceInputHandler; }

    // Starts the stroke: the lists emptied, its clock and its random stream started (from the
    // seed given with SetSeed, else a fresh one from the app's random source).
    void ResetBrushContext();
    void SetSeed(uint64_t s) {
        seed = s;
        seedGiven = true;
    }
    uint64_t Seed() const { return seed; }
    void AddPoint(glm::vec2 worldPoint);
    void ApplyFilters(bool lastPoint);
    // Runs the chain again on what it has, with no new position: a still finger's preview is
    // drawn for another frame; what was stamped stays as it is.
    void RefreshPreview();
    // True when this is the stroke under the largest line id in progress (or the only one).
    bool IsFinalAcrossAllTouches() const;

    // The pool: a reset node appended at the end of `into`.
    static PointNode GetPointNode(PointList& into);
    // Resets the node's point and moves the node from `from` into the pool.
    static void ReleasePointNode(PointList& from, PointNode node);
    // A pool node appended to `into` holding a full copy of `basePoint` with IsBasePoint false.
    static PointNode GetNormalCloneFromBasePoint(const Point& basePoint, PointList& into);
    PointNode GetLastBasePointNormalClone(PointList& into);
    PointNode GetFirstBasePointNormalClone(PointList& into);

    bool IsDistanceBetweenLastTwoBasePointLessThan(float distance) const;
    void RemoveLastNodePointAndReturnToPull();
    void RemoveLastBaseNodePointAndReturnToPull();
    void RemoveFirstNodePointAndReturnToPull();
    void RemoveFirstBaseNodePointAndReturnToPull();
    void RemoveAllAppliedToCanvasPointsExceptLast();
    void RemoveAllTempPoints();
    void RemoveAllBasePointsExceptLast(size_t numberOfPointsToLeave);
    void Reset();
    static void ClearPointList(PointList& list);

    // Visits the not yet stamped points of the chosen lists, newest first.
    void ForEachUncopiedToCanvasPoint(PointType pointType,
                                      const std::function<void(Point&)>& action);
    template <class F>
    void ForEachUncopied(PointType pointType, F&& action) {
        if (HasBit(pointType, PointType::InterpolatedPoint))
            IterateNodePoint(points, PointStatus::NotCopiedToCanvas, action);
        if (HasBit(pointType, PointType::BasePoint))
            IterateNodePoint(basePoints, PointStatus::NotCopiedToCanvas, action);
    }
    // Walks from the list's last node towards its head while a point's status has no bit
    // outside `mask`.
    template <class F>
    static void IterateNodePoint(PointList& list, PointStatus mask, F&& action) {
        const int outside = ~static_cast<int>(mask);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (static_cast<int>(it->Status) & outside) break;
            action(*it);
        }
    }

    std::string ToString() const;

    float pointTime = 0;
    float previousPointTime = 0;
    float timeDiff = 0;
    glm::vec2 previouPointPosition{0, 0};
    int pointId = 0;
    bool firstPointSetup = true;

  private:
    StrokeCanvas* canvas;
    Tools::LineConfig* lineConfig;
    engine::Random::Stream randomStream;
    uint64_t seed = 0;
    bool seedGiven = false;
    Controllers::InputController* sourceInputHandler;
    PointList points;
    PointList basePoints;
};

}  // namespace Tintwork::Tools
