/*
 * Declares small steps that change points before they are stamped. They share the context's lists,
 * so a step sees the result of those before it, and reordering them can change the stroke.
 * Temporary points can be thrown away and made again, ready ones wait to be stamped, and copied
 * ones are already on the canvas.
 */
#pragma once
// Filters that manage point status and list contents.
#include "tintwork/tools/brush.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/point.h"

namespace Tintwork::Tools::Filters {

// Bits that can be combined: 5 means first or last, and All is 1 + 2 + 4.
enum class PointState : int { FirstPoint = 1, MiddlePoints = 2, LastPoint = 4, All = 7 };

class CloneLastBasePointToPoints : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "ChangePoint/CloneLastBasePointToPoints"; }
    bool FilterBody(BrushContext& context) override;
};

class DrawFirstPoint : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "ChangePoint/DrawFirstPoint"; }
    bool FilterBody(BrushContext& context) override;
};

class IgnorePositionsCloseThanSpacing : public FilterWithNextNode {
  public:
    // SplineInterpolator overwrites this in the instance it owns before each run.
    SpacingProperty spacing;
    const char* MenuPath() const override { return "ChangePoint/IgnorePositionsCloseThanSpacing"; }
    bool FilterBody(BrushContext& context) override;
};

class RemoveAllTempPoints : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "ChangePoint/RemoveAllTempPoints"; }
    bool FilterBody(BrushContext& context) override;
};

class RemoveAppliedPointsExceptLast : public FilterWithNextNode {
  public:
    // Each chosen list is trimmed on its own, so with Both one stamped point can stay in each.
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "ChangePoint/RemoveAppliedPointsExceptLast"; }
    bool FilterBody(BrushContext& context) override;
};

// Drops the newest base point when it practically coincides with the one before; unlike
// IgnorePositionsCloseThanSpacing it still returns true.
class RemoveDuplicateLastInputPositions : public FilterWithNextNode {
  public:
    const char* MenuPath() const override {
        return "ChangePoint/RemoveDuplicateLastInputPositions";
    }
    bool FilterBody(BrushContext& context) override;
};

class SetFixedAlpha : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    float alpha = 0;
    const char* MenuPath() const override { return "ChangePoint/SetFixedAlpha"; }
    bool FilterBody(BrushContext& context) override;
};

// Leaves the status alone when the point's place in the line has no bit in pointState.
class SetLastBasePointStatus : public FilterWithNextNode {
  public:
    PointStatus pointStatus = PointStatus::ReadyToApply;
    PointState pointState = PointState::All;
    const char* MenuPath() const override { return "ChangePoint/SetLastBasePointStatus"; }
    bool FilterBody(BrushContext& context) override;
};

// Works on the newest base point, not on the interpolated ones.
class SetLastPointReadyToApply : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "ChangePoint/SetLastPointReadyToApply"; }
    bool FilterBody(BrushContext& context) override;
};

class SetReadyAllPointsExceptLast : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "ChangePoint/SetReadyAllPointsExceptLast"; }
    bool FilterBody(BrushContext& context) override;
};

class AlignAlongPath : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    // Degrees, added to the direction of the path.
    float angleAdd = 0;
    const char* MenuPath() const override { return "Align/AlignAlongPath"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters
