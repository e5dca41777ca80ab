/*
 * Runs a brush's nodes as nested calls, each node applying the next from inside its own Apply, so
 * finalizers finish last node first.
 */
#include "tintwork/tools/filter.h"

#include "engine/core/log.h"
#include "tintwork/tools/brush_context.h"

namespace Tintwork::Tools {

void FilterWithNextNode::Apply(BrushContext& context) {
    if (context.Points().empty() && context.BasePoints().empty())
        engine::Log::Warning("No points in brush context");
    if (FilterBody(context)) RunNextFilter(context);
    // Runs even when the body stopped the chain.
    FilterFinalizer(context);
}

void FilterWithNextNode::RunNextFilter(BrushContext& context) {
    if (nextFilter) nextFilter->Apply(context);
}

}  // namespace Tintwork::Tools
