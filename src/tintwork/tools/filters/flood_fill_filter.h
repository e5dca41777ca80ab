#pragma once
// The region fill: on release, one swatch of the canvas's size at its centre (with a region
// map of the canvas's size: the bounding box of the area touched first). The region material
// downstream confines it to the area where the finger first touched.
#include "tintwork/tools/filter.h"

namespace Tintwork::Tools::Filters {

class FloodFillFilter : public FilterWithNextNode {
  public:
    const char* MenuPath() const override { return "Predefined Regions/FloodFillRegion"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters
