/*
 * Converts levels to names and back through one table indexed by the enumerator value, so the
 * order of the names must match the order of the enum.
 */
#include "arcade/level.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kLevelColourCount> kNames = {
    "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"};
}

std::string_view LevelName(Level level) {
    const auto i = static_cast<int32_t>(level);
    if (i < 0 || i >= kLevelColourCount) return {};
    return kNames[static_cast<size_t>(i)];
}

std::optional<Level> LevelFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Level>(i);
    return std::nullopt;
}
