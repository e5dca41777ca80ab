#pragma once
// Bound to the menu's speed buttons; each passes its own preset.
#include "arcade/difficulty_setting.h"
#include "engine/core/component.h"

class AssignDifficulty : public engine::Component {
  public:
    void SetMemory(const DifficultySetting& setting);
};
