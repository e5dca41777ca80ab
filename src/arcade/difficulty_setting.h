#pragma once
// A speed preset, authored with the content. Every value comes from the content, so nothing
// has a meaningful default; the menu's speed buttons copy one into MemoryBetweenScenes.
#include <string>

#include "arcade/main_game_difficulty.h"

class DifficultySetting {
  public:
    MainGameDifficulty gameDifficulty = MainGameDifficulty::Regular;
    float gravityScale = 0;    // gravity multiplier of falling actors (catching game)
    float xBuffer = 0;         // half-width of the spawn window around the character
    int maxGoal = 0;           // a level's goal is drawn below this
    int minGoal = 0;           // ... and at or above this
    float enemySpawnRate = 0;  // longest seconds between enemies; the shortest is half
    int maxEnemies = 0;
    float unicornSpawnRate = 0;  // seconds between unicorns
    int maxUnicorns = 0;
    std::string highScoreID;    // suffix of "HighScore_<id>"; "Regular" has a legacy key
    bool canLoseLives = false;  // a missed unicorn costs a life
};
