/*
 * Steps integers and folds floats round a range by plain arithmetic, without loops or stored
 * state.
 */
#include "tintwork/utils/math_util.h"

#include <cmath>

#include "engine/core/log.h"

namespace Tintwork::Utils {

int MathUtil::IncrementIntLoop(int valueToIncrement, int minValueInclusive, int maxValueExclusive) {
    const int next = valueToIncrement + 1;
    // A result past the end goes to the minimum however far past it is: in the range 0 to 5, both
    // 4 and 9 give 0.
    return next >= maxValueExclusive ? minValueInclusive : next;
}

int MathUtil::DecrementIntLoop(int valueToDecrement, int minValueInclusive, int maxValueExclusive) {
    const int next = valueToDecrement - 1;
    return next < minValueInclusive ? maxValueExclusive - 1 : next;
}

float MathUtil::LoopValue(float value, float min, float max) {
    const float range = max - min;
    if (range < 0) engine::Log::Error("max must be greater than min");
    // A zero range would divide by zero: every value is then that one point.
    if (range == 0) return value > max || value < min ? min : value;
    // In the range 0 to 360, 750 is 390 above, which truncates to 1 range; one more makes 2, so
    // 750 - 720 = 30.
    if (value > max) return value - range * (std::trunc((value - max) / range) + 1);
    if (value < min) return value - range * (std::trunc((value - min) / range) - 1);
    return value;
}

}  // namespace Tintwork::Utils
