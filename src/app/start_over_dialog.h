#pragma once
// Starting a page over, from the coloring screen's new-sheet button (a crumpled sheet): two
// big pictures ask it, a kept painting and a fresh sheet; the fresh sheet clears the page with
// a soft crumple while a paper ball flies off to the button, and undo brings the painting back
// while the page is open. Escape, or a tap beside the pictures, keeps the painting.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
class UIImage;
}  // namespace engine
namespace Tintwork::Controllers {
class CanvasController;
}

class StartOverDialog : public engine::Component {
  public:
    static constexpr float kPopTime = 0.3f, kFlyTime = 0.6f;

    engine::Ref<Tintwork::Controllers::CanvasController> canvas;
    engine::Ref<engine::GameObject> dialog;  // the dim and the two pictures, hidden until asked
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::RectTransform> ball;    // the paper ball that flies off
    engine::Ref<engine::RectTransform> button;  // the new-sheet button it flies to

    void Start() override;
    void Update() override;

    void Ask();
    void Keep();
    void StartOver();
    bool Asking() const;

  private:
    void Hide();
    engine::TweenHandle pop, fade, fly, shrink;
};

// The new-sheet button and its question under `root` (the coloring screen's controls); the
// screen's layout places the button.
StartOverDialog* MakeStartOverDialog(engine::Transform* root,
                                     Tintwork::Controllers::CanvasController* canvas);
