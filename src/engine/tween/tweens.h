#pragma once
// Makers of tweens over any value reached through a getter and a setter. The getter is read
// once, when the tween starts (after its delay); the setter is called every frame it plays.
// Bind the owner of the value with SetTarget so the tween dies with it.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

class Tweens {
  public:
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float end, float duration);
    static TweenHandle To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                          glm::vec2 end, float duration);
    static TweenHandle To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                          glm::vec3 end, float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                          Color end, float duration);
    // The common form: the first `dims` components of a vec4 (speed-based tweens measure
    // distance over those).
    static TweenHandle ToVector(std::function<glm::vec4()> getter,
                                std::function<void(const glm::vec4&)> setter, glm::vec4 end,
                                int dims, float duration);
    // Euler angles in degrees; RotateMode::Fast turns each angle the short way round.
    static TweenHandle ToAngles(std::function<glm::vec3()> getter,
                                std::function<void(glm::vec3)> setter, glm::vec3 endDegrees,
                                float duration, RotateMode mode = RotateMode::Fast);
    // An empty sequence, playing; fill it before the next frame's update.
    static TweenSequence Sequence();
};

}  // namespace engine
