#pragma once
// Stops the mouse from also arriving as a touch, so that the canvas input sees a pointer once.
#include "engine/core/component.h"
#include "engine/input/input.h"

namespace Tintwork {

class DisableSimulateMouseAsTouch : public engine::Component {
  public:
    void Start() override { engine::Input::simulateMouseWithTouches = false; }
};

}  // namespace Tintwork
