#pragma once
// The colour of a level. The enumerator names are shown in the goal question, find the
// unicorn records (case-insensitively) and name the background pictures ("BACKGROUND_Red").
#include <cstdint>
#include <optional>
#include <string_view>

enum class Level : int32_t {
    Red = 0,
    Orange = 1,
    Yellow = 2,
    Green = 3,
    Blue = 4,
    Purple = 5,
    Pink = 6
};

inline constexpr int kLevelColourCount = 7;

// The enumerator name; empty outside Red..Pink.
std::string_view LevelName(Level level);
// The level whose enumerator name equals `name` exactly; none otherwise.
std::optional<Level> LevelFromName(std::string_view name);
