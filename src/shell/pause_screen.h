#pragma once
// The pause panel: rests above the screen at y = 15 and slides down to y = 5 while the game
// is frozen. Its moves run on unscaled time, the only tweens that play at time scale 0.
// The game manager calls OnPause after freezing time and pausing every tween; the resume
// control calls OnUnpause beside the game manager's UnpauseGame.
#include "engine/core/component.h"

class PauseScreen : public engine::Component {
  public:
    static constexpr float kShownY = 5.0f;
    static constexpr float kHiddenY = 15.0f;
    static constexpr float kSlideTime = 0.5f;

    void OnPause();
    void OnUnpause();
};
