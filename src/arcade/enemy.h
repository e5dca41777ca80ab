#pragma once
// An enemy kind, authored with the content: "Icecream" falls in the catching game, "SootBat"
// (the Dust Bats of the goal question) in the invasion game.
#include <string>
#include <utility>

#include "engine/core/color.h"

class Enemy {
  public:
    Enemy() = default;
    Enemy(std::string name, engine::Color color) : enemyType(std::move(name)), enemyColor(color) {}

    std::string enemyType;
    engine::Color enemyColor;
};
