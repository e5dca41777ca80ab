/*
 * Computes easing curves as pure functions of elapsed time, start value, change and duration. A
 * curve scales t to a fraction of d (or of d / 2 where two phases meet in the middle), shapes it,
 * multiplies by c and adds b. ChangeFloat picks a curve from the Methods table by its TweenType
 * number, and ChangeVector calls it once per component. No state is kept between calls, so they
 * can come in any order. Keeping t within 0..d and d above zero is left to the caller.
 */
#include "tintwork/utils/tween.h"

#include <cmath>
#include <numbers>

namespace Tintwork::Utils {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves swing past their ends: with this value EaseInBack dips to about b -
// 0.1 c near t = 0.42 d before it rises.
constexpr float kBackOvershoot = 1.70158f;

using Ease = Tween::EaseDelegate;

// The second half of every EaseOutIn: the family's EaseOut to the middle, then its EaseIn.
float OutIn(Ease out, Ease in, float t, float b, float c, float d) {
    // Each half plays a whole curve of length d over half the change, so time is doubled. With b =
    // 0, c = 10, d = 2, the Quad pair gives out(1, 0, 5, 2) = 3.75 at t = 0.5 and in(1, 5, 5, 2) =
    // 6.25 at t = 1.5.
    if (t < d / 2) return out(t * 2, b, c / 2, d);
    return in(t * 2 - d, b + c / 2, c / 2, d);
}

float ElasticIn(float t, float b, float c, float d, float p) {
    // The wave is not quite zero at the start (its envelope is 2^-10 there), so the exact ends are
    // returned directly.
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // A quarter-period shift makes the sine -1 at the end, where the envelope is 1, so the swing
    // lands on b + c.
    const float s = p / 4;
    t -= 1;
    return -(c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}

}  // namespace

float Tween::EaseNone(float t, float b, float c, float d) {
    return c * t / d + b;
}

float Tween::EaseInQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float Tween::EaseOutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
float Tween::EaseInOutQuad(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    // Here t runs 0..1 again and the falling parabola continues from b + c / 2, where the first
    // half stopped.
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
float Tween::EaseOutInQuad(float t, float b, float c, float d) {
    return OutIn(EaseOutQuad, EaseInQuad, t, b, c, d);
}

float Tween::EaseInCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float Tween::EaseOutCubic(float t, float b, float c, float d) {
    // Shifting t to -1..0 lets the cube plus one run from 0 to 1: halfway it is 1 - 0.125 = 0.875
    // of c.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
float Tween::EaseInOutCubic(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
float Tween::EaseOutInCubic(float t, float b, float c, float d) {
    return OutIn(EaseOutCubic, EaseInCubic, t, b, c, d);
}

float Tween::EaseInQuart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float Tween::EaseOutQuart(float t, float b, float c, float d) {
    t = t / d - 1;
    // An even power is positive on -1..0, hence the flipped sign compared with the odd powers.
    return -c * (t * t * t * t - 1) + b;
}
float Tween::EaseInOutQuart(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
float Tween::EaseOutInQuart(float t, float b, float c, float d) {
    return OutIn(EaseOutQuart, EaseInQuart, t, b, c, d);
}

float Tween::EaseInQuint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float Tween::EaseOutQuint(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
float Tween::EaseInOutQuint(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
float Tween::EaseOutInQuint(float t, float b, float c, float d) {
    return OutIn(EaseOutQuint, EaseInQuint, t, b, c, d);
}

float Tween::EaseInSine(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
float Tween::EaseOutSine(float t, float b, float c, float d) {
    return c * std::sin(t / d * (kPi / 2)) + b;
}
float Tween::EaseInOutSine(float t, float b, float c, float d) {
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}
float Tween::EaseOutInSine(float t, float b, float c, float d) {
    return OutIn(EaseOutSine, EaseInSine, t, b, c, d);
}

float Tween::EaseInExpo(float t, float b, float c, float d) {
    // 2^-10 is about 0.00098, not 0, so 0.001 c is taken off to bring the curve's start close to
    // b.
    return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b - c * 0.001f;
}
float Tween::EaseOutExpo(float t, float b, float c, float d) {
    // The factor 1.001 makes up for the 2^-10 still missing near the end; t == d returns the exact
    // target.
    return t == d ? b + c : c * 1.001f * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}
float Tween::EaseInOutExpo(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b - c * 0.0005f;
    return c / 2 * 1.0005f * (-std::pow(2.0f, -10 * (t - 1)) + 2) + b;
}
float Tween::EaseOutInExpo(float t, float b, float c, float d) {
    return OutIn(EaseOutExpo, EaseInExpo, t, b, c, d);
}

float Tween::EaseInCirc(float t, float b, float c, float d) {
    t /= d;
    // The max keeps a t rounded slightly past d from giving the square root a negative number, and
    // so NaN.
    return -c * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1) + b;
}
float Tween::EaseOutCirc(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * std::sqrt(std::max(0.0f, 1 - t * t)) + b;
}
float Tween::EaseInOutCirc(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1) + b;
}
float Tween::EaseOutInCirc(float t, float b, float c, float d) {
    return OutIn(EaseOutCirc, EaseInCirc, t, b, c, d);
}

float Tween::EaseInElastic(float t, float b, float c, float d) {
    return ElasticIn(t, b, c, d, d * 0.3f);
}
float Tween::EaseOutElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4;
    // The sine starts at -1, cancelling the added c, so the curve leaves from b. At t = 0.15 it
    // peaks near b + 1.35 c, then settles.
    return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
float Tween::EaseInOutElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d / 2;
    // t was divided by d / 2, so the end is 2 here, not 1.
    if (t == 2) return b + c;
    const float p = d * (0.3f * 1.5f);
    const float s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5f * (c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    // Both halves give b + c / 2 at this point, so the curve is continuous across the branch.
    t -= 1;
    return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5f + c + b;
}
float Tween::EaseOutInElastic(float t, float b, float c, float d) {
    return OutIn(EaseOutElastic, EaseInElastic, t, b, c, d);
}

float Tween::EaseInBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
float Tween::EaseOutBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float Tween::EaseInOutBack(float t, float b, float c, float d) {
    // Each half covers only c / 2, so the larger factor keeps the overshoot at about 0.1 of the
    // whole c.
    const float s = kBackOvershoot * 1.525f;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
float Tween::EaseOutInBack(float t, float b, float c, float d) {
    return OutIn(EaseOutBack, EaseInBack, t, b, c, d);
}

float Tween::EaseOutBounce(float t, float b, float c, float d) {
    t /= d;
    // 7.5625 is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75. Each later arc
    // is the same parabola centred on its own interval and raised so that it touches 1 at both
    // edges.
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float Tween::EaseInBounce(float t, float b, float c, float d) {
    // The out curve mirrored in time and value; it is run from 0 so that b is added just once.
    return c - EaseOutBounce(d - t, 0, c, d) + b;
}
float Tween::EaseInOutBounce(float t, float b, float c, float d) {
    // Starting from 0 keeps b out of the halving.
    if (t < d / 2) return EaseInBounce(t * 2, 0, c, d) * 0.5f + b;
    return EaseOutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float Tween::EaseOutInBounce(float t, float b, float c, float d) {
    return OutIn(EaseOutBounce, EaseInBounce, t, b, c, d);
}

// Order is the contract: an entry's position must equal its TweenType number. Too few entries
// would still compile and leave null pointers at the end.
const std::array<Tween::EaseDelegate, kTweenTypeCount> Tween::Methods = {
    EaseNone,        EaseInQuad,       EaseOutQuad,      EaseInOutQuad,  EaseOutInQuad,
    EaseInCubic,     EaseOutCubic,     EaseInOutCubic,   EaseOutInCubic, EaseInQuart,
    EaseOutQuart,    EaseInOutQuart,   EaseOutInQuart,   EaseInQuint,    EaseOutQuint,
    EaseInOutQuint,  EaseOutInQuint,   EaseInSine,       EaseOutSine,    EaseInOutSine,
    EaseOutInSine,   EaseInExpo,       EaseOutExpo,      EaseInOutExpo,  EaseOutInExpo,
    EaseInCirc,      EaseOutCirc,      EaseInOutCirc,    EaseOutInCirc,  EaseInElastic,
    EaseOutElastic,  EaseInOutElastic, EaseOutInElastic, EaseInBack,     EaseOutBack,
    EaseInOutBack,   EaseOutInBack,    EaseInBounce,     EaseOutBounce,  EaseInOutBounce,
    EaseOutInBounce,
};

float Tween::ChangeFloat(float t, float b, float c, float d, TweenType tweenType) {
    const int i = static_cast<int>(tweenType);
    // Checked while still a signed int, since a negative number cast to size_t would become a huge
    // index.
    if (i < 0 || i >= kTweenTypeCount) return b;
    return Methods[static_cast<size_t>(i)](t, b, c, d);
}

glm::vec3 Tween::ChangeVector(float t, glm::vec3 b, glm::vec3 c, float d, TweenType tweenType) {
    return {ChangeFloat(t, b.x, c.x, d, tweenType), ChangeFloat(t, b.y, c.y, d, tweenType),
            ChangeFloat(t, b.z, c.z, d, tweenType)};
}

}  // namespace Tintwork::Utils
