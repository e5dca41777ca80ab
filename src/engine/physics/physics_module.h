#pragma once
// Runs 2D physics in the frame: every fixed step moves bodies to their Transforms, steps the
// worlds of the active scene and of the objects kept across loads, writes the poses back and
// then calls the contact callbacks.
#include "engine/core/engine_module.h"

namespace engine {

class PhysicsModule : public EngineModule {
  public:
    void FixedStep(float dt) override;
};

}  // namespace engine
