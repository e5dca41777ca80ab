#pragma once
// Removes an enemy's trail 5 seconds after the enemy let go of it, when its last particles
// have faded.
#include "engine/core/component.h"

class ParticalAutoDistruct : public engine::Component {
  public:
    void Update() override;

  private:
    bool scheduled = false;
};
