/*
 * Maps a tween's time to its progress. Evaluate clamps the time and then applies one formula per
 * curve, with helpers for the power, bounce and elastic shapes. Bounce and elastic are written
 * once, as the Out form: In is 1 - f(1 - t), and InOut squeezes In into the first half and Out
 * into the second. EaseName turns the same enumeration into text by position.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1, each later one centred on its stretch with the added
// constant as its lowest point. As n is d squared, the first reaches exactly 1 at t = 1/d; the
// second starts there at 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// One elastic release from rest at 0 to 1 (the Out form); In and InOut mirror it.
float OutElastic(float t, float amplitude, float period) {
    // The ends are returned exactly, because at t = 1 the decaying wobble would still be up to
    // 2^-10 of the amplitude away from 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // An amplitude between 0 and 1 would give asin an argument above 1, and so NaN.
    const float a = amplitude < 1.0f ? 1.0f : amplitude;
    // Shifts the sine so that it is -1/a at t = 0, which makes the curve start at 0. With a = 1
    // and a period of 0.3 the shift is 0.075.
    const float s = period / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// Expects n of at least 1; the curves here use 2 to 5.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Power(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // The halves meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? 0.5f * Power(2.0f * t, n) : 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    // The negated test is needed: NaN fails every comparison, so t <= 0 would let it through.
    if (!(t > 0.0f)) t = 0.0f;  // NaN reads as the start
    if (t > 1.0f) t = 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        // The exponential forms never reach their ends by themselves; pin them.
        case Ease::InExpo:
            return t == 0.0f ? 0.0f : (t == 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : (t == 0.0f ? 0.0f : 1.0f - std::pow(2.0f, -10.0f * t));
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The clamp above keeps the root's argument from going negative.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            return t < 0.5f
                       ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                       : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
            return 1.0f - OutElastic(1.0f - t, amplitude, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            // Each half runs over its own 0..1, so a period of 0.45 there covers 0.225 of the
            // whole tween.
            const float p = period > 0.0f ? period : 0.45f;
            return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, amplitude, p))
                            : 0.5f * OutElastic(2.0f * t - 1.0f, amplitude, p) + 0.5f;
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot; exactly
            // 1 at t = 1.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled to half height, which would halve the swing too. Raising the
            // default from 1.70158 to about 2.595 keeps it near 10 %.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((k + 1.0f) * u - k));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return t;  // a value outside the enumeration plays linearly
}

const char* EaseName(Ease ease) {
    // Indexed by the enumeration's value, so the order must match Ease; a value added to one list
    // alone shifts the names after it.
    static const char* const names[] = {
        "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
        "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
        "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
        "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
        "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
        "InOutBounce",
    };
    // A negative value turns into a large unsigned one, so the single upper bound check covers
    // both sides.
    const auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Unknown";
}

}  // namespace engine
