/*
 * Checks that level and difficulty names convert to enumerators and back, and that unknown names
 * or values give an empty result.
 */
#include <gtest/gtest.h>

#include "arcade/difficulty.h"
#include "arcade/level.h"
#include "arcade/main_game_difficulty.h"

namespace {

TEST(GameDefinitionsTest, EnumeratorNamesRoundTrip) {
    const char* names[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(LevelName(static_cast<Level>(i)), names[i]);
        EXPECT_EQ(LevelFromName(names[i]), static_cast<Level>(i));
    }
    // The seven names cover 0 to 6, so 7 is the first value without one.
    EXPECT_EQ(LevelName(static_cast<Level>(7)), "");
    EXPECT_FALSE(LevelFromName("red").has_value());  // enumerator names are exact

    EXPECT_EQ(DifficultyName(Difficulty::Hard), "Hard");
    EXPECT_EQ(DifficultyFromName("Easy"), Difficulty::Easy);
    EXPECT_EQ(MainGameDifficultyName(MainGameDifficulty::Fast), "Fast");
    EXPECT_FALSE(MainGameDifficultyFromName("Slow").has_value());
}

}  // namespace
