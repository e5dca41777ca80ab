#pragma once
// The texts of the game scene's labels, as pure functions so that every format can be checked
// without a scene. The labels are rich text: "<br>" breaks the line, "<color=#RRGGBB>",
// "<color=white>" and "<size=N%>" hold until the next tag of their kind. A tab is part of
// the goal question's first line.
#include <optional>
#include <string>

#include "arcade/difficulty.h"
#include "arcade/level.h"

class GameTexts {
  public:
    // "42 <size=50%>seconds", "1 <size=50%>second", "42" without the unit, "2:5" from a
    // minute on (never a leading zero, never a unit).
    static std::string FormatTimer(float timer, bool unitDisplay);
    // ":42" below a minute, "1:5" from then on.
    static std::string FormatHighScoreTimer(float timer);
    // Six hex digits of the level's goal-text colour; empty outside Red..Pink.
    static std::string GetUnicornColor(Level level);
    // The goal question; none for a game kind that has no question (the label stays as it is).
    static std::optional<std::string> GoalQuestion(Difficulty difficulty, int levelGoal,
                                                   int currentGoalValue, Level nextLevel,
                                                   float levelTimer);
    // "Unicorns Caught: <color=#RRGGBB>12".
    static std::string UnicornCounter(const std::string& unicornColorString, int totalUnicornScore);
    // The spoken goal question of a level as it is presented (clips in the data folder's
    // sounds): "Voice_Catch_<Level>_<N>" for 1 to 9 unicorns left, "Voice_Catch_<Level>" for
    // any other count; "Voice_Avoid_<S>" for a level of S = 10 to 120 whole seconds in steps
    // of 5, "Voice_Avoid" for any other length; empty for a game kind without a question.
    static std::string QuestionVoice(Difficulty difficulty, int left, Level nextLevel,
                                     float levelSeconds);
    // Praise at a goal, one of a few in turn: "Voice_Praise_1" to "Voice_Praise_3".
    static std::string PraiseVoice(int goalsReached);
    static constexpr const char* kGameOverVoice = "Voice_WellPlayed";
    static constexpr const char* kBabySisterVoice = "Voice_BabySister";
    static constexpr int kMaxSpokenCount = 9;
    static constexpr int kShortestSpokenLevel = 10, kLongestSpokenLevel = 120;

    // A stored score as plain decimal text: whole numbers without a fraction ("12").
    static std::string FormatScore(float score);
};
