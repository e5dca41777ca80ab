/*
 * Folds every enabled group met on the way up into one state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/transform.h"

namespace engine {

CanvasGroup::State CanvasGroup::Combined(const GameObject* object) {
    State s;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->Parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Checked after this group's values are folded in: alpha 0.5 under a parent's 0.4 stays
        // 0.5, not 0.2.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace engine
