#pragma once
// Wrap-around arithmetic: whole numbers stepping round a range, and floats folded back into
// [min, max] (the hue binder turns hues round the colour wheel with it).
namespace Tintwork::Utils {

class MathUtil {
  public:
    // value + 1, or minValueInclusive once that reaches maxValueExclusive.
    static int IncrementIntLoop(int valueToIncrement, int minValueInclusive, int maxValueExclusive);
    // value - 1, or maxValueExclusive - 1 once that drops below minValueInclusive.
    static int DecrementIntLoop(int valueToDecrement, int minValueInclusive, int maxValueExclusive);
    // Folds value into [min, max] by whole ranges; min and max themselves stay as they are.
    // max < min logs "max must be greater than min" and folds by the negative range.
    static float LoopValue(float value, float min, float max);
};

}  // namespace Tintwork::Utils
