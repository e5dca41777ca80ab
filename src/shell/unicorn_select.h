#pragma once
// The character panel: a fade group holding the choice buttons. TransitionOut toggles it:
// shown when its alpha is exactly 0 (fade in over 1 s, then the buttons pop up one after
// another), hidden otherwise (the buttons shrink one after another, then the fade out). A
// toggle while a sequence runs starts another one, chosen by the alpha at that moment.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimatorOverrideController;
class CanvasGroup;
class GameObject;
}  // namespace engine

class UnicornSelect : public engine::Component {
  public:
    static constexpr float kFadeTime = 1.0f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kShrinkTime = 0.1f;

    engine::Ref<engine::CanvasGroup> canvasGroup;  // taken from the panel's own object at start
    std::vector<engine::Ref<engine::GameObject>> unicornButtons;

    void Start() override;

    void SelectUnicorn(std::shared_ptr<engine::AnimatorOverrideController> set);
    // No set: the main character.
    void SetAsZimmi();
    void TransitionOut();
};
