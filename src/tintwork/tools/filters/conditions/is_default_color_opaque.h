#pragma once
// Branches on the canvas background: `yes` when its alpha is exactly 1, `no` otherwise.
#include "tintwork/tools/filter.h"

namespace Tintwork::Tools::Filters::Conditions {

class IsDefaultColorOpaque : public Filter {
  public:
    Filter* yes = nullptr;
    Filter* no = nullptr;
    const char* MenuPath() const override { return "Conditions/IsDefaultColorOpaque"; }
    void Apply(BrushContext& context) override;
};

}  // namespace Tintwork::Tools::Filters::Conditions
