#include "tintwork/utils/vector_util.h"

#include <cmath>

namespace Tintwork::Utils {

glm::ivec2 VectorUtil::ResizeToMaxDimension(glm::ivec2 size, int maxDimension) {
    const float ratio = static_cast<float>(size.x) / static_cast<float>(size.y);
    const float max = static_cast<float>(maxDimension);
    if (ratio > 0) return {maxDimension, static_cast<int>(std::ceil(max / ratio))};
    // Only a degenerate size gets here; an infinite or undefined quotient gives no icon.
    const float other = std::ceil(max / ratio);
    return {std::isfinite(other) ? static_cast<int>(other) : 0, maxDimension};
}

}  // namespace Tintwork::Utils
