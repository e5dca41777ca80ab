#pragma once
// Filters that tie stamp properties to the line settings, the canvas background, the stamp's
// texture or the pointer's speed. They act on the points not yet stamped.
#include <vector>

#include "tintwork/tools/filter.h"
#include "tintwork/tools/point.h"

namespace Tintwork::Tools::Filters::PropertyBinders {

enum class ChangeType : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Alpha = 3,
    Hue = 4,
    Saturation = 5,
    Value = 6
};

// A node holds two of these, one for the slow end of the ramp and one for the fast end.
struct VelocityScaleProp {
    float scale = 1;     // scale of the swatch (like 0.5 = 50% of original size)
    float velocity = 0;  // Velocity (Pixels per Seconds)
};

// k for a velocity: minValue up to minVelocity, maxValue from maxVelocity, a straight line between.
float MapVelocity(float velocity, float minValue, float minVelocity, float maxValue,
                  float maxVelocity);

class BindColorToDefaultCanvasColor : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override {
        return "PropertyBinders/BindColorToDefaultCanvasColor";
    }
    bool FilterBody(BrushContext& context) override;
};

class BindColorToLineConfig : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "PropertyBinders/BindColorToLineConfig"; }
    bool FilterBody(BrushContext& context) override;
};

class BindColorToScale : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    ChangeType changeType = ChangeType::Red;
    const char* MenuPath() const override { return "PropertyBinders/BindColorToScale"; }
    bool FilterBody(BrushContext& context) override;
};

class BindHueOffsetToVelocity : public FilterWithNextNode {
  public:
    // The hue is a shift in turns of the colour circle: 0.5 moves to the opposite hue, and 1 wraps
    // back to the start.
    struct VelocityHueProp {
        float hue = 0;
        float velocity = 0;
    };
    PointType pointType = PointType::Both;
    // With these defaults 750 lies halfway between the limits and shifts the hue by 0.05.
    VelocityHueProp min{0, 500};
    VelocityHueProp max{0.1f, 1000};
    const char* MenuPath() const override { return "PropertyBinders/BindHueOffsetToVelocity"; }
    bool FilterBody(BrushContext& context) override;
};

// Turns the hue along the stroke by the distance drawn: one full turn every `period` canvas
// units, the first stamp in the line settings' own colour. A slow and a quick stroke of one
// path come out alike (the velocity binder gives one colour to a slow stroke and a blob of
// another to every start). The interpolated points, oldest first.
class BindHueOffsetToDistance : public FilterWithNextNode {
  public:
    float period = 600;
    const char* MenuPath() const override { return "PropertyBinders/BindHueOffsetToDistance"; }
    bool FilterBody(BrushContext& context) override;

  private:
    std::vector<Point*> scratch;  // reused by every update
};

class BindMainTexToLineConfig : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "Material/BindMainTexToLineConfig"; }
    bool FilterBody(BrushContext& context) override;
};

class BindScaleToLineConfig : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "PropertyBinders/BindScaleToLineConfig"; }
    bool FilterBody(BrushContext& context) override;
};

class BindScaleToVelocity : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    VelocityScaleProp min{1, 500};
    // The scale here is below that of min, so stamps shrink as the pointer speeds up; exchange the
    // two scales to make them grow instead.
    VelocityScaleProp max{0.1f, 10000};
    const char* MenuPath() const override { return "PropertyBinders/BindScaleToVelocity"; }
    bool FilterBody(BrushContext& context) override;
};

class BindSizeToSourceTexture : public FilterWithNextNode {
  public:
    PointType pointType = PointType::Both;
    const char* MenuPath() const override { return "PropertyBinders/BindSizeToMainTexture"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters::PropertyBinders
