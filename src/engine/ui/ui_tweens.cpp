/*
 * Each tween here is built from a getter, a setter, an end value and a duration, and is then bound
 * to its component with SetTarget. The lambdas hold the component's raw pointer, so a new tween
 * needs the same binding to end with the component. Usable runs first, before anything is read
 * from or written to the component.
 */
#include "engine/ui/ui_tweens.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// The null test comes first because IsAlive is called through the pointer. An object that is no
// longer alive is refused just like a null one.
bool Usable(const Object* target, const char* what) {
    if (target && target->IsAlive()) return true;
    Log::Warning(std::string("Tween: ") + what + " of a missing UI object");
    return false;
}
}  // namespace

// Writes the alpha channel alone, leaving red, green and blue to other code.
TweenHandle DOFade(Graphic* g, float endAlpha, float duration) {
    if (!Usable(g, "DOFade")) return {};
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha,
                      duration)
        .SetTarget(g);
}

TweenHandle DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!Usable(group, "DOFade")) return {};
    return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                      endAlpha, duration)
        .SetTarget(group);
}

// Writes all four channels, alpha included, so with a DOFade running on the same graphic the later
// write of a frame decides the alpha.
TweenHandle DOColor(Graphic* g, Color end, float duration) {
    if (!Usable(g, "DOColor")) return {};
    return Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration)
        .SetTarget(g);
}

TweenHandle DOFontSize(Label* label, float end, float duration) {
    if (!Usable(label, "DOFontSize")) return {};
    // A size that moves every frame would rasterise the glyphs at every pixel size on its way.
    if (label->rasterStep <= 0) label->rasterStep = 0.125f;
    // The raster step stays set after the tween ends, and a positive step the label already had is
    // kept.
    return Tweens::To([label] { return label->fontSize; },
                      [label](float s) { label->fontSize = s; }, end, duration)
        .SetTarget(label);
}

TweenHandle DOSizeDelta(RectTransform* rect, glm::vec2 end, float duration) {
    if (!Usable(rect, "DOSizeDelta")) return {};
    return Tweens::To([rect] { return rect->sizeDelta(); },
                      [rect](glm::vec2 v) { rect->SetSizeDelta(v); }, end, duration)
        .SetTarget(rect);
}

TweenHandle DOAnchorPos(RectTransform* rect, glm::vec2 end, float duration) {
    if (!Usable(rect, "DOAnchorPos")) return {};
    return Tweens::To([rect] { return rect->anchoredPosition(); },
                      [rect](glm::vec2 v) { rect->SetAnchoredPosition(v); }, end, duration)
        .SetTarget(rect);
}

TweenHandle DOAnchorPosX(RectTransform* rect, float end, float duration) {
    if (!Usable(rect, "DOAnchorPosX")) return {};
    // Only x moves at each step, so an x and a y tween of one rectangle run together.
    return Tweens::To([rect] { return rect->anchoredPosition().x; },
                      [rect](float x) {
                          // y is read at each step, not captured at the start: if a y tween has
                          // just moved it to 12 and x reaches 30, this writes {30, 12}.
                          rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                      },
                      end, duration)
        .SetTarget(rect);
}

TweenHandle DOAnchorPosY(RectTransform* rect, float end, float duration) {
    if (!Usable(rect, "DOAnchorPosY")) return {};
    return Tweens::To([rect] { return rect->anchoredPosition().y; },
                      [rect](float y) {
                          // The mirror of the x tween: the current x is read back so that its
                          // progress is kept.
                          rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                      },
                      end, duration)
        .SetTarget(rect);
}

}  // namespace engine
