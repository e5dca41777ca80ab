#pragma once
// Keys that work the same in every scene: F11 switches between a window and full screen
// (through the engine's screen service), whatever is showing. Scene keys (Escape in the game)
// stay with their scenes.
#include "engine/core/engine_module.h"

class ScreenKeysModule : public engine::EngineModule {
  public:
    // After the frame's components ran, so that a scene that is being left still gets its
    // own keys first.
    void AfterSequences() override;
};
