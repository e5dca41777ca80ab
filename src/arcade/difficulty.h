#pragma once
// The kind of game played in the game scene, stored under the preference key "Difficulty":
// Easy is the catching game, Hard the invasion game. The names also form high-score keys.
#include <cstdint>
#include <optional>
#include <string_view>

enum class Difficulty : int32_t { Easy = 0, Hard = 1 };

// The enumerator name; empty for any other value.
std::string_view DifficultyName(Difficulty difficulty);
std::optional<Difficulty> DifficultyFromName(std::string_view name);
