#pragma once
// A screen-space panel that hangs from a point in the world: every frame it is placed where
// the main camera sees `anchor` (the panel's pivot on that point), and it is shown only while
// some of it lies on the screen. So a panel moved in the world (the pause panel slides
// between y 15 and 5) draws in an overlay canvas above the HUD, and nothing of it can be
// seen or pressed while it rests above the view.
//
// Sits on the overlay canvas's object (which stays active); `panel` is a child of it with
// its anchors at the canvas's bottom-left corner.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class WorldAnchoredPanel : public engine::Component {
  public:
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::RectTransform> panel;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }

  private:
    void Place();
};
