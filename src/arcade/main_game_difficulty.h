#pragma once
// The speed kind of a preset.
#include <cstdint>
#include <optional>
#include <string_view>

enum class MainGameDifficulty : int32_t { Regular = 0, Fast = 1 };

// The enumerator name; empty for any other value.
std::string_view MainGameDifficultyName(MainGameDifficulty difficulty);
std::optional<MainGameDifficulty> MainGameDifficultyFromName(std::string_view name);
