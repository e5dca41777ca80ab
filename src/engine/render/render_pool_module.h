#pragma once
// Frees the temporary render targets an old scene left in the pool when a new one loads. The
// Application adds this module itself.
#include "engine/core/engine_module.h"

namespace engine {

class RenderPoolModule : public EngineModule {
  public:
    void OnSceneLoaded(Scene& scene) override;
};

}  // namespace engine
