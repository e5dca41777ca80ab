/*
 * Turns the two game kinds into their names and back; matching is exact, so "easy" gives nullopt
 * as other unknown text does.
 */
#include "arcade/difficulty.h"

std::string_view DifficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return "Easy";
        case Difficulty::Hard:
            return "Hard";
    }
    return {};
}

std::optional<Difficulty> DifficultyFromName(std::string_view name) {
    if (name == "Easy") return Difficulty::Easy;
    if (name == "Hard") return Difficulty::Hard;
    return std::nullopt;
}
