#pragma once
// Gives a firework particle effect its bangs: one "Fireworks" in every frame in which the
// effect's particle count has dropped (particles burst and die).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}
class AudioManager;

class FireworkSounds : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> ps;
    int currentNumOfParticals = 0;
    engine::Ref<AudioManager> audioManager;

    void Start() override;
    void Update() override;
};
