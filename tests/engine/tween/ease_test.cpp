/*
 * Pins down the easing curves by sampling `Evaluate` at chosen times. The tests go from rules
 * shared by every listed curve, through exact values at single points, to the shape of whole
 * curves and the effect of the optional overshoot, amplitude and period arguments. No state is
 * shared between tests apart from the constant list of eases.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::Evaluate;

namespace {

// This list is kept by hand: an ease that is missing here is not covered by the end point test.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(engine::EaseName(e));
        // A tween has to begin at its start value and land on its end value whatever the curve
        // does in between, so this holds for the elastic and back eases too.
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
        // Times outside 0..1 hold at the ends.
        EXPECT_NEAR(Evaluate(e, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.5f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, MidpointsMatchTheCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Out curves mirror In curves as 1 - In(1 - t), so InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    // InOut curves squeeze the In curve into the first half: InOutQuad at 0.25 is 2 * 0.25² =
    // 0.125, and at 0.75 it is 1 - 2 * 0.25² = 0.875. InExpo at 0.5 is 2^-5 = 0.03125. InBack goes
    // negative and OutBack passes 1 because they swing beyond the ends.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},      {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},       {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.5f, 0.5f},       {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},     {Ease::OutBounce, 0.25f, 0.4726563f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
        // The tolerance leaves room for the expected values being rounded to about seven digits.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-5f);
    }
}

TEST(EaseTest, PlainCurvesNeverLeaveTheRangeOrTurnBack) {
    // Back and elastic eases are left out because they leave 0..1 by design.
    const Ease plain[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                          Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                          Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                          Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,  Ease::InOutQuint,
                          Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                          Ease::OutCirc,    Ease::InOutCirc,  Ease::OutBounce};
    for (Ease e : plain) {
        SCOPED_TRACE(engine::EaseName(e));
        float previous = 0.0f;
        for (int i = 1; i <= 200; ++i) {
            const float v = Evaluate(e, i / 200.0f);
            // `previous` stays 0 for OutBounce, so for that ease this only checks that the value
            // does not go below the start.
            EXPECT_GE(v, previous - 1e-6f) << "at " << i / 200.0f;
            EXPECT_LE(v, 1.0f + 1e-6f);
            if (e != Ease::OutBounce) previous = v;  // bounces dip between hops
        }
    }
}

TEST(EaseTest, BackOvershootSetsTheSwing) {
    // Samples the curve at 1001 times and returns its highest value, which lies above 1 when the
    // curve overshoots.
    auto peak = [](float overshoot) {
        float best = 0.0f;
        for (int i = 0; i <= 1000; ++i)
            best = std::max(best, Evaluate(Ease::OutBack, i / 1000.0f, overshoot));
        return best;
    };
    EXPECT_GT(peak(engine::kDefaultOvershoot), 1.09f);  // about 10 % past the end
    // A larger overshoot gives a higher peak. For the cubic back curve the excess is 4s³ / (27(s +
    // 1)²), so s = 3 peaks at 1.25 while s = 0.7 peaks at about 1.018.
    EXPECT_GT(peak(3.0f), peak(engine::kDefaultOvershoot));
    EXPECT_LT(peak(0.7f), peak(engine::kDefaultOvershoot));
    EXPECT_GT(peak(0.7f), 1.0f);
    // No overshoot leaves a plain cubic that never passes the end.
    for (float t : {0.1f, 0.4f, 0.8f})
        EXPECT_NEAR(Evaluate(Ease::OutBack, t, 0.0f), Evaluate(Ease::OutCubic, t), 1e-6f);
    // InBack dips below the start first.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // A shorter period wobbles more often: count sign changes of (value - 1).
    auto crossings = [](float period) {
        int count = 0;
        // The curve starts at 0, below the end value, so the first pass above 1 is counted as a
        // crossing.
        float previous = -1.0f;
        // Stops short of t = 1, where the difference is zero and could count as one more sign
        // change.
        for (int i = 1; i < 1000; ++i) {
            const float d =
                Evaluate(Ease::OutElastic, i / 1000.0f, engine::kDefaultOvershoot, 1.0f, period) -
                1.0f;
            if ((d > 0) != (previous > 0)) ++count;
            previous = d;
        }
        return count;
    };
    EXPECT_GT(crossings(0.1f), crossings(0.3f));
    // The arguments are positional, so an overshoot has to be given before the amplitude of 2 can
    // be. The larger amplitude throws the early swing further past the end.
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f, 0.0f, 2.0f), Evaluate(Ease::OutElastic, 0.1f));
}

}  // namespace
