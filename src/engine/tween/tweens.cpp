/*
 * Builds tween records around a getter and a setter. Each typed overload wraps its two functions
 * in lambdas that widen the value to a vec4 and narrow it back, then goes through ToVector, which
 * creates and fills the record. Callers get a handle that carries the record's id, and ToAngles
 * uses that id to find the record again and mark it.
 */
#include "engine/tween/tweens.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

TweenHandle Tweens::ToVector(std::function<glm::vec4()> getter,
                             std::function<void(const glm::vec4&)> setter, glm::vec4 end, int dims,
                             float duration) {
    // Checked before a record is created, so a refused call leaves nothing in the manager and
    // returns a default handle.
    if (!getter || !setter) {
        Log::Warning("tween: To needs a getter and a setter");
        return {};
    }
    // The negated test also catches NaN, which fails every comparison; `duration < 0` would let it
    // through.
    if (!(duration >= 0)) {
        Log::Warning("tween: a negative duration reads as 0");
        duration = 0;
    }
    const TweenId id = TweenManager::Create(false);
    TweenRecord* r = TweenManager::Find(id);
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->end = end;
    // Kept within the four components of a vec4: 0 becomes 1 and 7 becomes 4.
    r->dims = dims < 1 ? 1 : (dims > 4 ? 4 : dims);
    r->duration = duration;
    return TweenHandle(id);
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    // Tested before wrapping, because a lambda around an empty function is itself not empty: it
    // would pass the check in ToVector and throw when called. Handing on nulls leaves the warning
    // to ToVector.
    if (!getter || !setter) return ToVector(nullptr, nullptr, {}, 1, duration);
    return ToVector([g = std::move(getter)] { return glm::vec4(g(), 0, 0, 0); },
                    [s = std::move(setter)](const glm::vec4& v) { s(v.x); },
                    glm::vec4(end, 0, 0, 0), 1, duration);
}

TweenHandle Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                       glm::vec2 end, float duration) {
    if (!getter || !setter) return ToVector(nullptr, nullptr, {}, 2, duration);
    return ToVector([g = std::move(getter)] { return glm::vec4(g(), 0, 0); },
                    [s = std::move(setter)](const glm::vec4& v) { s(glm::vec2(v)); },
                    glm::vec4(end, 0, 0), 2, duration);
}

TweenHandle Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 end, float duration) {
    if (!getter || !setter) return ToVector(nullptr, nullptr, {}, 3, duration);
    return ToVector([g = std::move(getter)] { return glm::vec4(g(), 0); },
                    [s = std::move(setter)](const glm::vec4& v) { s(glm::vec3(v)); },
                    glm::vec4(end, 0), 3, duration);
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    if (!getter || !setter) return ToVector(nullptr, nullptr, {}, 4, duration);
    return ToVector(
        [g = std::move(getter)] {
            // One getter call supplies all four channels, so they belong to the same reading.
            const Color c = g();
            return glm::vec4(c.r, c.g, c.b, c.a);
        },
        [s = std::move(setter)](const glm::vec4& v) { s(Color(v.x, v.y, v.z, v.w)); },
        glm::vec4(end.r, end.g, end.b, end.a), 4, duration);
}

TweenHandle Tweens::ToAngles(std::function<glm::vec3()> getter,
                             std::function<void(glm::vec3)> setter, glm::vec3 endDegrees,
                             float duration, RotateMode mode) {
    TweenHandle h = To(std::move(getter), std::move(setter), endDegrees, duration);
    // To may have refused the functions, so the record is tested before it is marked.
    if (TweenRecord* r = TweenManager::Find(h.Id())) r->angular = mode == RotateMode::Fast;
    return h;
}

TweenSequence Tweens::Sequence() {
    return TweenSequence(TweenManager::Create(true));
}

}  // namespace engine
