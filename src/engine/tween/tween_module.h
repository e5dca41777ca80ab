#pragma once
// Tweens in the frame: they advance after the timed sequences (frame step 5), by scaled or
// unscaled time as each asks. The Application adds this module itself.
#include "engine/core/engine_module.h"

namespace engine {

class TweenModule : public EngineModule {
  public:
    void AfterSequences() override;
    void Shutdown() override;
};

}  // namespace engine
