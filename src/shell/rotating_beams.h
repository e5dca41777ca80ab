#pragma once
// A decoration that turns about z forever, rotSpeed degrees a second.
#include "engine/core/component.h"

class RotatingBeams : public engine::Component {
  public:
    float rotSpeed = 0;  // degrees per second

    void Start() override;
};
