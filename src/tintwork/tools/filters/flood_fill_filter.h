#pragma once
// The region fill: on release, one swatch of the canvas's size at its centre. The region
// material downstream confines it to the area where the finger first touched.
#include "tintwork/tools/filter.h"

namespace Tintwork::Tools::Filters {

class FloodFillFilter : public FilterWithNextNode {
public:
    const char* MenuPath() const override { return "Predefined Regions/FloodFillRegion"; }
    bool FilterBody(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters
