#pragma once
// A smooth stroke: a Catmull-Rom curve through the last four input positions, resampled to
// stamps exactly `spacing` apart. The newest section is a preview until the next position
// gives its tangent.
#include <memory>

#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/point_filters.h"

namespace Tintwork::Tools::Filters::Interpolators {

class SplineInterpolator : public FilterWithNextNode {
  public:
    SpacingProperty spacing;

    const char* MenuPath() const override { return "Interpolators/SplineInterpolator"; }
    bool FilterBody(BrushContext& context) override;
    void FilterFinalizer(BrushContext& context) override;

    // Working state of one body run.
    glm::vec2 diff{0, 0};
    float diffX = 0, diffY = 0, maxD = 0, step = 0;
    bool initialized = false;
    int numberOfBasePoints = 0;
    float t0 = 0, t1 = 0, t2 = 0, t3 = 0;

  private:
    void InitIfRequired();
    void SetupBrushPoints(BrushContext& context);
    void Clone(BrushContext& context, const Point& x, bool temp);
    void Curve(BrushContext& context, const Point& a, const Point& b, const Point& c,
               const Point& d, const Point& from, const Point& to, bool temp);
    void AddInterpolatedPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                              float t, BrushContext& context, bool isTempPoint);
    void ApplyLinearInterpolation(BrushContext& context);

    std::unique_ptr<IgnorePositionsCloseThanSpacing> ignorePositionsCloseThanSpacing;
    std::unique_ptr<LinearInterpolator> linearInterpolator;
    Point* p1 = nullptr;
    Point* p2 = nullptr;
    Point* p3 = nullptr;
    Point* p4 = nullptr;
};

}  // namespace Tintwork::Tools::Filters::Interpolators
