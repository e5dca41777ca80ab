#pragma once
// A unicorn kind, authored with the content (one per level colour) and shared read-only.
// `unicornType` equals a Level name (compared case-insensitively) and names the animation
// state the unicorn actor plays.
#include <string>
#include <utility>

#include "engine/core/color.h"

class Unicorn {
  public:
    Unicorn() = default;
    Unicorn(std::string name, engine::Color color)
        : unicornType(std::move(name)), unicornColor(color) {}

    std::string unicornType;
    engine::Color unicornColor;
};
