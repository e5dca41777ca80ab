#include "tintwork/tools/filters/conditions/is_default_color_opaque.h"

#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Tools::Filters::Conditions {

void IsDefaultColorOpaque::Apply(BrushContext& context) {
    const bool opaque = context.Canvas() && context.Canvas()->DefaultBgColor().a == 1.0f;
    Filter* branch = opaque ? yes : no;
    if (branch) branch->Apply(context);  // the brush loader refuses a graph with a branch unset
}

}  // namespace Tintwork::Tools::Filters::Conditions
