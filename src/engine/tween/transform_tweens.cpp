/*
 * Builds tweens for a Transform by pairing a getter with a setter and passing both to Tweens.
 * Moves and scales go through Vec3 or Axis to ToVector, while rotations call ToAngles directly.
 * The choice of accessor pair decides whether a tween works in world or local space. The pointer
 * is checked before any closure is made, and each new tween is then bound to the transform with
 * SetTarget, because the closures hold a bare pointer.
 */
#include "engine/tween/transform_tweens.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// Null is tested first so that IsAlive is not called through a null pointer. `what` names the
// tween function in the warning.
bool Usable(const Transform* t, const char* what) {
    if (t && t->IsAlive()) return true;
    Log::Warning(std::string("tween: ") + what + " on a missing transform");
    return false;
}

// The closures capture the transform pointer only, so making one allocates nothing beyond
// the tween's slot; the target binding keeps them from running after it is destroyed.
template <class Get, class Set>
TweenHandle Vec3(Transform* t, Get get, Set set, glm::vec3 end, float duration) {
    // The vector travels as a vec4 with w held at 0; the 3 stands for the components in use, as
    // the 1 does in Axis.
    return Tweens::ToVector([t, get] { return glm::vec4(get(t), 0); },
                            [t, set](const glm::vec4& v) { set(t, glm::vec3(v)); },
                            glm::vec4(end, 0), 3, duration)
        .SetTarget(t);
}

// One axis; the other two are read fresh at every step so that moves of different axes of
// one object run together.
template <class Get, class Set>
TweenHandle Axis(Transform* t, int axis, Get get, Set set, float end, float duration) {
    // The chosen axis travels in x whatever its index. DOMoveY to 5 from (1, 2, 3) reads (2, 0, 0,
    // 0) and ends at (5, 0, 0, 0); a step at 2.5 writes back (1, 2.5, 3) if x and z have not moved
    // meanwhile.
    return Tweens::ToVector([t, get, axis] { return glm::vec4(get(t)[axis], 0, 0, 0); },
                            [t, get, set, axis](const glm::vec4& v) {
                                glm::vec3 p = get(t);
                                p[axis] = v.x;
                                set(t, p);
                            },
                            glm::vec4(end, 0, 0, 0), 1, duration)
        .SetTarget(t);
}

// The accessors capture nothing and take the transform as an argument, so they add no pointer of
// their own to the closures. A getter must be paired with the setter of the same space, or the
// tween would start from a value that does not fit what it writes.
const auto kWorldPos = [](Transform* t) { return t->Position(); };
const auto kSetWorldPos = [](Transform* t, const glm::vec3& p) { t->SetPosition(p); };
const auto kLocalPos = [](Transform* t) { return t->LocalPosition(); };
const auto kSetLocalPos = [](Transform* t, const glm::vec3& p) { t->SetLocalPosition(p); };
const auto kScale = [](Transform* t) { return t->LocalScale(); };
const auto kSetScale = [](Transform* t, const glm::vec3& s) { t->SetLocalScale(s); };

}  // namespace

TweenHandle DOMove(Transform* t, glm::vec3 end, float duration) {
    if (!Usable(t, "DOMove")) return {};
    return Vec3(t, kWorldPos, kSetWorldPos, end, duration);
}
// The axis numbers 0, 1 and 2 index the glm vector as x, y and z.
TweenHandle DOMoveX(Transform* t, float end, float duration) {
    if (!Usable(t, "DOMoveX")) return {};
    return Axis(t, 0, kWorldPos, kSetWorldPos, end, duration);
}
TweenHandle DOMoveY(Transform* t, float end, float duration) {
    if (!Usable(t, "DOMoveY")) return {};
    return Axis(t, 1, kWorldPos, kSetWorldPos, end, duration);
}
TweenHandle DOMoveZ(Transform* t, float end, float duration) {
    if (!Usable(t, "DOMoveZ")) return {};
    return Axis(t, 2, kWorldPos, kSetWorldPos, end, duration);
}
// Differs from DOMove only in its accessors: `end` is a LocalPosition value.
TweenHandle DOLocalMove(Transform* t, glm::vec3 end, float duration) {
    if (!Usable(t, "DOLocalMove")) return {};
    return Vec3(t, kLocalPos, kSetLocalPos, end, duration);
}
TweenHandle DOLocalMoveX(Transform* t, float end, float duration) {
    if (!Usable(t, "DOLocalMoveX")) return {};
    return Axis(t, 0, kLocalPos, kSetLocalPos, end, duration);
}
TweenHandle DOLocalMoveY(Transform* t, float end, float duration) {
    if (!Usable(t, "DOLocalMoveY")) return {};
    return Axis(t, 1, kLocalPos, kSetLocalPos, end, duration);
}
TweenHandle DOLocalMoveZ(Transform* t, float end, float duration) {
    if (!Usable(t, "DOLocalMoveZ")) return {};
    return Axis(t, 2, kLocalPos, kSetLocalPos, end, duration);
}
TweenHandle DOScale(Transform* t, glm::vec3 end, float duration) {
    if (!Usable(t, "DOScale")) return {};
    return Vec3(t, kScale, kSetScale, end, duration);
}
// Has no check of its own: the vector overload makes it, so a bad pointer logs one warning. An end
// of 0.5 becomes (0.5, 0.5, 0.5).
TweenHandle DOScale(Transform* t, float end, float duration) {
    return DOScale(t, glm::vec3(end), duration);
}
TweenHandle DOScaleX(Transform* t, float end, float duration) {
    if (!Usable(t, "DOScaleX")) return {};
    return Axis(t, 0, kScale, kSetScale, end, duration);
}
TweenHandle DOScaleY(Transform* t, float end, float duration) {
    if (!Usable(t, "DOScaleY")) return {};
    return Axis(t, 1, kScale, kSetScale, end, duration);
}

// Uses ToAngles because it takes the rotate mode. Every step writes all three angles, so two
// rotations running at once on one transform overwrite each other, unlike moves on different axes.
TweenHandle DORotate(Transform* t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    if (!Usable(t, "DORotate")) return {};
    return Tweens::ToAngles([t] { return t->EulerAngles(); },
                            [t](glm::vec3 e) { t->SetEulerAngles(e); }, endDegrees, duration, mode)
        .SetTarget(t);
}

TweenHandle DOLocalRotate(Transform* t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    if (!Usable(t, "DOLocalRotate")) return {};
    return Tweens::ToAngles([t] { return t->LocalEulerAngles(); },
                            [t](glm::vec3 e) { t->SetLocalEulerAngles(e); }, endDegrees, duration,
                            mode)
        .SetTarget(t);
}

}  // namespace engine
