/*
 * Declares filters whose public fields are the settings FilterBody reads on each run.
 * JitterPosition and RandomScale set Offset and Scale outright, while MoveToRandomOffset and
 * JitterScale build on the present value, so when such a pair works on the same points the one
 * that sets must run first, or the other's effect is lost. Only RandomClippingMaskOnBegining
 * carries a value from one update to the next.
 */
#pragma once
// Filters that scatter, tilt, resize and recolour stamps, and shift pattern textures per
// stroke. They act on the points not yet stamped.
#include <glm/vec2.hpp>

#include "tintwork/tools/filter.h"
#include "tintwork/tools/point.h"

namespace Tintwork::Tools::Filters::Randomizers {

class JitterPosition : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    float offset = 5.0f;
    const char* MenuPath() const override { return "Randomizers/JitterPosition"; }
    bool FilterBody(BrushContext& context) override;
};

class JitterScale : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    // Factors on the present Scale: two passes that both draw 0.5 take a scale of 1 down to 0.25.
    float scaleMax = 1.0f, scaleMin = 0.1f;
    const char* MenuPath() const override { return "Randomizers/JitterScale"; }
    bool FilterBody(BrushContext& context) override;
};

class MoveToRandomOffset : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    float radius = 50;  // pixels
    // When set, the line settings' scale multiplies radius: 50 at scale 0.5 scatters within 25.
    bool multiplyToBrushSize = false;
    const char* MenuPath() const override { return "Randomizers/MoveToRandomOffset"; }
    bool FilterBody(BrushContext& context) override;
};

class RandomClippingMaskOnBegining : public FilterWithNextNode {
  public:
    // Overwritten at a stroke start, so a value set here lasts only until then.
    glm::vec2 baseVector{0, 0};
    const char* MenuPath() const override {
        return "Randomizers/RandomClippingMaskOffsetOnBegining";
    }
    bool FilterBody(BrushContext& context) override;
};

class RandomColor : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "Randomizers/RandomColor"; }
    bool FilterBody(BrushContext& context) override;
};

class RandomHue : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "Randomizers/RandomHue"; }
    bool FilterBody(BrushContext& context) override;
};

class RandomRotation : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    // Degrees: the renderers convert Rotation with glm::radians.
    float minAngle = 0, maxAngle = 360;
    const char* MenuPath() const override { return "Randomizers/RandomRotation"; }
    bool FilterBody(BrushContext& context) override;
};

class RandomScale : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    // Fractions of the line settings' scale: a draw of 0.5 on a line scale of 2 gives 1.
    float scaleMax = 1.0f, scaleMin = 0.1f;
    const char* MenuPath() const override { return "Randomizers/RandomScale"; }
    bool FilterBody(BrushContext& context) override;
};

class RandomTileTexOffsetOnBegining : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "Material/RandomTileTexOffsetOnBegining"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters::Randomizers
