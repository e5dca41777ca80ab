#pragma once
// The highlight of a fixed row of buttons (the brush sizes): each button's own image is its
// highlight; the current one shows it, the others do not. With none current when it starts,
// `defaultColor` becomes current.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class ColorPickGFX : public engine::Component {
  public:
    static constexpr float kFade = 0.2f;

    engine::Ref<engine::GameObject> currentColorBtn;
    engine::Ref<engine::GameObject> defaultColor;

    void Start() override;
    // Fades the current button's highlight out and `button`'s in.
    void SetButton(engine::GameObject* button);
};
