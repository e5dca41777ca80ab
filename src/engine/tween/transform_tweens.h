#pragma once
// Tweens of a Transform's position, scale and rotation, bound to the transform (they end
// quietly when it is destroyed). The single-axis moves change only their axis at every step,
// so an x move and a y move of one object run together. A null or destroyed transform
// logs a warning and gives an empty handle.
#include <glm/vec3.hpp>

#include "engine/tween/tween_handle.h"

namespace engine {

class Transform;

TweenHandle DOMove(Transform* t, glm::vec3 end, float duration);
TweenHandle DOMoveX(Transform* t, float end, float duration);
TweenHandle DOMoveY(Transform* t, float end, float duration);
TweenHandle DOMoveZ(Transform* t, float end, float duration);
TweenHandle DOLocalMove(Transform* t, glm::vec3 end, float duration);
TweenHandle DOLocalMoveX(Transform* t, float end, float duration);
TweenHandle DOLocalMoveY(Transform* t, float end, float duration);
TweenHandle DOLocalMoveZ(Transform* t, float end, float duration);
// Local scale.
TweenHandle DOScale(Transform* t, glm::vec3 end, float duration);
TweenHandle DOScale(Transform* t, float end, float duration);
TweenHandle DOScaleX(Transform* t, float end, float duration);
TweenHandle DOScaleY(Transform* t, float end, float duration);
// Euler angles in degrees.
TweenHandle DORotate(Transform* t, glm::vec3 endDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* t, glm::vec3 endDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);

}  // namespace engine
