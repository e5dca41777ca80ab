#pragma once
// The game scene's keys. Escape (the device's Back button arrives as Escape) pauses the game
// and, while it is paused, resumes it; on the game-over screen it goes home like the home
// button. (F11, full screen, works in every scene; the app handles it in one place.)
//
// Sits on any object of the game scene; finds the game manager at each press.
#include "engine/core/component.h"

class GameKeys : public engine::Component {
  public:
    void Update() override;

  private:
    bool leaving = false;
};
