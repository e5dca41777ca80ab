#pragma once
// Places stamps along the input path exactly `spacing` apart, continuing from the last stamp.
#include "tintwork/tools/brush.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/point.h"

namespace Tintwork::Tools::Filters::Interpolators {

class LinearInterpolator : public FilterWithNextNode {
  public:
    SpacingProperty spacing;

    const char* MenuPath() const override { return "Interpolators/LinearInterpolator"; }
    bool FilterBody(BrushContext& context) override;
    void FilterFinalizer(BrushContext& context) override;

    // New pool nodes along the segments from `from` to the end of its list, each `spacing`
    // from the previous one, the first `spacing` from `startPosition`. The returned list is
    // shared by every call: take its nodes out before the next call.
    static PointList& GetInterpolatedPoints(float spacing, glm::vec2 startPosition,
                                            const PointList& list, PointList::const_iterator from);
    // Where a circle of radius `distance` around `previousPointPosition` meets the segment,
    // as a fraction of the segment, and the fraction one `distance` makes.
    static bool GetFirstPointAndStep(float distance, glm::vec2 previousPointPosition,
                                     glm::vec2 vectorStart, glm::vec2 vectorEnd,
                                     float& relativeFirstPoint, float& relativeStep);
};

}  // namespace Tintwork::Tools::Filters::Interpolators
