/*
 * Pins down the numbers of the easing curves and of the looping helpers. The curve tests call
 * ChangeFloat, ChangeVector or single curves with time, start, change and duration in that order,
 * so the third value is a distance to travel and not a target. The MathUtil tests step an int
 * round a range and fold a float into one.
 */
#include "tintwork/utils/tween.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tintwork/utils/math_util.h"

using Tintwork::Utils::MathUtil;
using Tintwork::Utils::Tween;
using Tintwork::Utils::TweenType;

namespace {

// A start other than 0 and a duration other than 1 expose a curve that drops b or forgets to
// divide by d. The usual end value is 3 + 10 = 13.
constexpr float kB = 3.0f, kC = 10.0f, kD = 2.0f;

TEST(Tween, EveryCurveStartsAtBAndEndsAtBPlusC) {
    for (int i = 0; i < Tintwork::Utils::kTweenTypeCount; ++i) {
        const auto type = static_cast<TweenType>(i);
        EXPECT_NEAR(Tween::ChangeFloat(0, kB, kC, kD, type), kB, 1e-4f) << "curve " << i;
        float end = kB + kC;
        // The Expo correction terms: EaseIn ends short by 0.001 c, and EaseOutIn's second
        // half is that EaseIn over half the change.
        if (type == TweenType::EaseInExpo) end = kB + 0.999f * kC;
        // Here that is 3 + 9.995 = 12.995, and EaseInExpo ends at 12.99. Both shortfalls are wider
        // than the 1e-4 tolerance, so these curves need end values of their own.
        if (type == TweenType::EaseOutInExpo) end = kB + 0.9995f * kC;
        EXPECT_NEAR(Tween::ChangeFloat(kD, kB, kC, kD, type), end, 1e-4f) << "curve " << i;
    }
}

TEST(Tween, TableEntriesAreTheNamedCurvesInOrder) {
    EXPECT_EQ(Tween::Methods[0], &Tween::EaseNone);
    EXPECT_EQ(Tween::Methods[static_cast<int>(TweenType::EaseInQuad)], &Tween::EaseInQuad);
    EXPECT_EQ(Tween::Methods[static_cast<int>(TweenType::EaseInExpo)], &Tween::EaseInExpo);
    // Literal indices catch an entry added or dropped earlier in the list, which the casts above
    // would miss if enum and table shifted together.
    EXPECT_EQ(Tween::Methods[33], &Tween::EaseInBack);
    EXPECT_EQ(Tween::Methods[40], &Tween::EaseOutInBounce);
}

TEST(Tween, MiddleValuesOfTheMainFamilies) {
    struct Case {
        TweenType type;
        float t;
        float expected;
    };
    // b = 0, c = 1, d = 1.
    const Case cases[] = {
        {TweenType::Linear, 0.25f, 0.25f},
        {TweenType::EaseInQuad, 0.5f, 0.25f},
        {TweenType::EaseOutQuad, 0.5f, 0.75f},
        {TweenType::EaseInOutQuad, 0.25f, 0.125f},
        {TweenType::EaseInCubic, 0.5f, 0.125f},
        {TweenType::EaseOutQuart, 0.5f, 1 - 0.0625f},
        {TweenType::EaseInQuint, 0.5f, 0.03125f},
        {TweenType::EaseInOutSine, 0.5f, 0.5f},
        {TweenType::EaseOutInQuad, 0.25f, 0.375f},  // EaseOutQuad(0.5, 0, 0.5, 1)
        {TweenType::EaseOutInQuad, 0.75f, 0.625f},  // EaseInQuad(0.5, 0.5, 0.5, 1)
        {TweenType::EaseOutBounce, 0.5f,
         7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    };
    // The bounce case works out to about 7.5625 * 0.002066 + 0.75 = 0.7656.
    for (const Case& c : cases)
        EXPECT_NEAR(Tween::ChangeFloat(c.t, 0, 1, 1, c.type), c.expected, 1e-5f)
            << static_cast<int>(c.type);
}

TEST(Tween, BackCurvesOvershoot) {
    float lowest = 0, highest = 1;
    // Steps of 0.01 only come near the true extremes, so the checks below are one-sided bounds and
    // not exact values.
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        lowest = std::min(lowest, Tween::EaseInBack(t, 0, 1, 1));
        highest = std::max(highest, Tween::EaseOutBack(t, 0, 1, 1));
    }
    EXPECT_LT(lowest, -0.09f);  // EaseInBack first moves below b
    EXPECT_GT(highest, 1.09f);  // EaseOutBack passes b + c before settling
}

TEST(Tween, ChangeVectorEasesEachComponentAlike) {
    // z becomes 3 + 8 * 0.5 * 0.5 = 5. The change in x and y is 0, so they must come back exactly.
    const glm::vec3 v = Tween::ChangeVector(0.5f, {1, 2, 3}, {0, 0, 8}, 1, TweenType::EaseInQuad);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, 5.0f);
}

TEST(MathUtil, IntLoops) {
    EXPECT_EQ(MathUtil::IncrementIntLoop(4, 0, 5), 0);
    EXPECT_EQ(MathUtil::IncrementIntLoop(3, 0, 5), 4);
    EXPECT_EQ(MathUtil::DecrementIntLoop(0, 0, 5), 4);
    EXPECT_EQ(MathUtil::DecrementIntLoop(3, 0, 5), 2);
    // The upper bound is exclusive: 9 + 1 reaches 10 and wraps to the lower bound 2, not to 0.
    EXPECT_EQ(MathUtil::IncrementIntLoop(9, 2, 10), 2);
}

TEST(MathUtil, LoopValueFoldsIntoTheRange) {
    struct Case {
        float value, min, max, expected;
    };
    // Both ends of the range are kept, so 1 in 0 to 1 stays 1 and does not become 0. Outside it
    // whole ranges are added or taken away: -1.3 rises by 2 to 0.7, and 370 drops by 360 to 10.
    const Case cases[] = {
        {1.05f, 0, 1, 0.05f}, {2.3f, 0, 1, 0.3f}, {-0.3f, 0, 1, 0.7f},
        {-1.3f, 0, 1, 0.7f},  {1, 0, 1, 1},       {0, 0, 1, 0},
        {0.4f, 0, 1, 0.4f},   {370, 0, 360, 10},  {-30, 0, 360, 330},
    };
    engine::LogCapture log;
    for (const Case& c : cases)
        EXPECT_NEAR(MathUtil::LoopValue(c.value, c.min, c.max), c.expected, 1e-4f) << c.value;
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MathUtil, LoopValueWithMaxBelowMinSaysSoAndStillFolds) {
    engine::LogCapture log;
    // trunc(-5) + 1 is -4, so the fold gives 5 - 4 = 1.
    const float r = MathUtil::LoopValue(5, 1, 0);  // range -1: 5 - (-1) * (trunc(5 / -1) + 1)
    EXPECT_NEAR(r, 1.0f, 1e-5f);
    EXPECT_TRUE(log.Contains("max must be greater than min"));
}

}  // namespace
