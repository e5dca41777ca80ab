/*
 * Chooses a brush's stamp spacing, and defines the brush's special members where Filter's header
 * is included, since destroying the owned nodes needs the complete type.
 */
#include "tintwork/tools/brush.h"

#include "tintwork/tools/brush_context.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Tools {

float SpacingProperty::GetSpacingValue(const BrushContext& context) const {
    if (propertyType == BrushPropertyType::Adjustable && context.LineConfig())
        return context.LineConfig()->spacing;
    return value;
}

Brush::Brush() = default;
Brush::~Brush() = default;
Brush::Brush(Brush&&) noexcept = default;
Brush& Brush::operator=(Brush&&) noexcept = default;

}  // namespace Tintwork::Tools
