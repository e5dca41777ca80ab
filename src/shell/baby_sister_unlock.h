#pragma once
// The one-time celebration when the baby sister has been earned ("BabySisTrigger" 1): the
// first menu start after that sets "BabyUnlocked" to 1 at once, then, 1 s later, pops the
// notice box in over the dimmed background and plays the confetti. ResetNotification closes
// it again; the object stays active, transparent, its box at scale 0, and lets touches pass.
// DebugClear and DebugUnlock serve the hidden test buttons.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIImage;
}  // namespace engine

class BabySisterUnlock : public engine::Component {
  public:
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kPopTime = 0.5f;
    static constexpr float kDimAlpha = 0.5f;

    engine::Ref<engine::GameObject> container;
    bool animating = false;
    engine::Ref<engine::ParticleSystem> confetti;

    void Awake() override;
    void Start() override;

    void ResetNotification();
    void DebugClear();
    void DebugUnlock();

  private:
    engine::UIImage* Background() const;
    engine::TweenSequence showing;
};
