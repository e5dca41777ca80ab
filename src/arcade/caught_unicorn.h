#pragma once
// What the game keeps of a caught unicorn until it is delivered. The caught actor itself is
// destroyed at the moment of the catch, so the caught list holds these copies rather than the
// actors: the delivery at the end of the level still reads the kind, name and colour.
#include <memory>
#include <string>
#include <vector>

#include "arcade/unicorn.h"
#include "engine/core/color.h"

struct CaughtUnicorn {
    std::shared_ptr<Unicorn> unicorn;
    std::string unicornName;
    engine::Color unicornColor = engine::Color::White();
};

using CaughtUnicornList = std::vector<CaughtUnicorn>;
