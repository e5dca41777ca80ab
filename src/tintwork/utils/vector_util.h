#pragma once
#include <glm/vec2.hpp>

namespace Tintwork::Utils {

class VectorUtil {
  public:
    // The width becomes maxDimension and the height follows the aspect, rounded up, whatever
    // the orientation: 1024 x 768 gives 400 x 300, 768 x 1024 gives 400 x 534.
    static glm::ivec2 ResizeToMaxDimension(glm::ivec2 size, int maxDimension);
};

}  // namespace Tintwork::Utils
