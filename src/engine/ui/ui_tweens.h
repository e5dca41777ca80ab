#pragma once
// Tweens of UI values, bound to their component (they end quietly when it is destroyed).
// A null component logs a warning and gives an empty handle.
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Label;
class RectTransform;

// Alpha of a graphic's colour (images, raw images, labels).
TweenHandle DOFade(Graphic* graphic, float endAlpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float endAlpha, float duration);
TweenHandle DOColor(Graphic* graphic, Color end, float duration);
TweenHandle DOFontSize(Label* label, float end, float duration);
TweenHandle DOSizeDelta(RectTransform* rect, glm::vec2 end, float duration);
TweenHandle DOAnchorPos(RectTransform* rect, glm::vec2 end, float duration);
TweenHandle DOAnchorPosX(RectTransform* rect, float end, float duration);
TweenHandle DOAnchorPosY(RectTransform* rect, float end, float duration);

}  // namespace engine
