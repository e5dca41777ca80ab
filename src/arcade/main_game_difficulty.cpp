/*
 * Converts the speed kind to and from its name, matching the exact spelling and case.
 */
#include "arcade/main_game_difficulty.h"

std::string_view MainGameDifficultyName(MainGameDifficulty difficulty) {
    switch (difficulty) {
        case MainGameDifficulty::Regular:
            return "Regular";
        case MainGameDifficulty::Fast:
            return "Fast";
    }
    // Reached only by a number cast to the enum that has no enumerator, such as 2.
    return {};
}

std::optional<MainGameDifficulty> MainGameDifficultyFromName(std::string_view name) {
    if (name == "Regular") return MainGameDifficulty::Regular;
    if (name == "Fast") return MainGameDifficulty::Fast;
    return std::nullopt;
}
