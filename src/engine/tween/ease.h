#pragma once
// Easing curves of tweens: a normalised time 0..1 in, a progress out (0 at 0 and 1 at 1;
// Back and Elastic leave 0..1 on the way).
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far Back eases swing past their ends (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// `t` is clamped to 0..1. Back eases read `overshoot` (the swing); Elastic eases read
// `amplitude` (values below 1 read as 1) and `period`, the length of one wobble as a fraction
// of the tween (0 picks 0.3, or 0.45 for InOutElastic). Other eases ignore all three.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float amplitude = 1.0f,
               float period = 0.0f);

// "OutBack" and so on; "Unknown" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine
