#pragma once
// The goal celebration: every time the game shows the fireworks object, one show of bursts
// plays from the start; when it has burnt out the object hides itself, so the next goal can
// show it again.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

class FireworksShow : public engine::Component {
  public:
    float showSeconds = 3.5f;

    void OnEnable() override;
    void Update() override;

  private:
    engine::Ref<engine::ParticleSystem> ps;
    float shown = 0;
};
