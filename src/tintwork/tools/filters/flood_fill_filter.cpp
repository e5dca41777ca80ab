#include "tintwork/tools/filters/flood_fill_filter.h"

#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/brush_state.h"
#include "tintwork/tools/line_config.h"
#include "tintwork/tools/stroke_canvas.h"

namespace Tintwork::Tools::Filters {

bool FloodFillFilter::FilterBody(BrushContext& context) {
    while (!context.BasePoints().empty()) context.RemoveLastBaseNodePointAndReturnToPull();
    if (!context.IsLastPointInLine || !context.Canvas()) return false;
    Point& p = *BrushContext::GetPointNode(context.Points());
    p.Position = glm::vec2(context.Canvas()->WorldPosition());
    p.Status = PointStatus::ReadyToApply;
    p.Size = context.Canvas()->Size();
    p.Scale = 1;
    if (context.LineConfig()) p.PointColor.CopyFrom(context.LineConfig()->color);
    ++GetBrushState().fillsMade;
    return true;
}

}  // namespace Tintwork::Tools::Filters
