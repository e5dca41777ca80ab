#pragma once
// The popup behind the baby sister's choice button. Every activation of its object re-arms
// it: the box shows the hint picture while she is still to be earned and `sprite`, the
// unlocked picture, once "BabySisTrigger" is 1; 1 s later it pops in over the dimmed
// background. ResetNotification closes it and deactivates the object; a second call while
// the close runs is ignored.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

class BabySisPopup : public engine::Component {
  public:
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kPopTime = 0.5f;
    static constexpr float kDimAlpha = 0.5f;

    engine::Ref<engine::GameObject> container;
    bool animating = false;
    std::shared_ptr<engine::Sprite> sprite;

    void Awake() override;
    void OnEnable() override;
    void ResetNotification();

  private:
    engine::UIImage* ContainerImage() const;
    // The picture the scene gave the box: the hint, shown again when the earned flag is cleared.
    std::shared_ptr<engine::Sprite> hint;
    engine::TweenSequence showing;
};
