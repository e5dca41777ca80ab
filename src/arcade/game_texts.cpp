/*
 * Builds the goal scene's label texts and the names of its voice clips from plain values, holding
 * no state between calls. Times pass through SplitTime, which cuts them into whole minutes and
 * seconds, and the two timer formats differ only in how they join those parts. GoalQuestion reuses
 * FormatTimer and GetUnicornColor, so a change to either also changes the question. QuestionVoice
 * picks its clip by the same game kind, but it rounds the level's length where the written text
 * cuts it.
 */
#include "arcade/game_texts.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Cut toward zero; NaN and values beyond the int range (which no game reaches) stay finite.
long long Truncate(double v) {
    if (std::isnan(v)) return 0;
    // Just under 2^53, so a double still holds whole numbers exactly here and the cast to long
    // long cannot overflow.
    constexpr double kLimit = 9.0e15;
    if (v > kLimit) v = kLimit;
    if (v < -kLimit) v = -kLimit;
    return static_cast<long long>(std::trunc(v));
}

struct TimeParts {
    long long minutes;
    long long seconds;
};

TimeParts SplitTime(float timer) {
    const double t = timer;
    // 125.7 seconds gives 2 minutes and 5 seconds. Infinity gives the capped minutes and 0
    // seconds, because fmod then returns NaN.
    return {Truncate(t / 60.0), Truncate(std::fmod(t, 60.0))};
}

const char kTab = '\t';

}  // namespace

std::string GameTexts::FormatTimer(float timer, bool unitDisplay) {
    const TimeParts p = SplitTime(timer);
    if (p.minutes != 0) return std::to_string(p.minutes) + ":" + std::to_string(p.seconds);
    std::string text = std::to_string(p.seconds);
    if (unitDisplay) text += p.seconds == 1 ? " <size=50%>second" : " <size=50%>seconds";
    return text;
}

std::string GameTexts::FormatHighScoreTimer(float timer) {
    const TimeParts p = SplitTime(timer);
    if (p.minutes == 0) {
        std::string text = ":";
        text += std::to_string(p.seconds);
        return text;
    }
    return std::to_string(p.minutes) + ":" + std::to_string(p.seconds);
}

std::string GameTexts::GetUnicornColor(Level level) {
    static constexpr std::array<const char*, kLevelColourCount> kColours = {
        "FF5555", "FF9C00", "FFFA00", "00FF4A", "0093FF", "4B0082", "D1008F"};
    const auto i = static_cast<int32_t>(level);
    // The cast accepts any number, so the range is checked before it indexes the table.
    if (i < 0 || i >= kLevelColourCount) return {};
    return kColours[static_cast<size_t>(i)];
}

std::optional<std::string> GameTexts::GoalQuestion(Difficulty difficulty, int levelGoal,
                                                   int currentGoalValue, Level nextLevel,
                                                   float levelTimer) {
    if (difficulty == Difficulty::Hard) {
        std::string text =
            "Can you avoid the <color=#FFFF00><size=150%>Dust Bats <size=100%><color=white>for";
        text += kTab;
        text += "<br><size=150%>";
        text += FormatTimer(levelTimer, false);
        // Matches the cut in FormatTimer: 1.0 up to just under 2.0 is shown as "1", so it takes
        // the singular.
        const bool one = levelTimer >= 1.0f && levelTimer < 2.0f;
        text += one ? " <size=100%>second?" : " <size=100%>seconds?";
        return text;
    }
    if (difficulty == Difficulty::Easy) {
        // The question asks for what is still missing: a goal of 5 with 4 caught reads "1 ...
        // Unicorn?".
        const int left = levelGoal - currentGoalValue;
        std::string text = "Can you catch";
        text += kTab;
        text += "<br>";
        text += std::to_string(left);
        text += " <color=#";
        text += GetUnicornColor(nextLevel);
        text += ">";
        text += LevelName(nextLevel);
        text += left == 1 ? " Unicorn?" : " Unicorns?";
        return text;
    }
    return std::nullopt;
}

std::string GameTexts::UnicornCounter(const std::string& unicornColorString,
                                      int totalUnicornScore) {
    return "Unicorns Caught: <color=#" + unicornColorString + ">" +
           std::to_string(totalUnicornScore);
}

std::string GameTexts::FormatScore(float score) {
    char buf[32];
    // Nine significant digits are enough to read the same float back, and %g drops trailing zeros,
    // so 12.0 becomes "12".
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(score));
    return buf;
}

std::string GameTexts::QuestionVoice(Difficulty difficulty, int left, Level nextLevel,
                                     float levelSeconds) {
    if (difficulty == Difficulty::Hard) {
        // Rounded before the test for steps of five: 29.6 becomes 30 and gets its own clip, while
        // 32 falls back to the general one.
        const int seconds = static_cast<int>(std::lround(levelSeconds));
        if (seconds >= kShortestSpokenLevel && seconds <= kLongestSpokenLevel && seconds % 5 == 0)
            return "Voice_Avoid_" + std::to_string(seconds);
        return "Voice_Avoid";
    }
    if (difficulty != Difficulty::Easy) return {};
    const std::string colour(LevelName(nextLevel));
    if (left >= 1 && left <= kMaxSpokenCount)
        return "Voice_Catch_" + colour + "_" + std::to_string(left);
    return "Voice_Catch_" + colour;
}

std::string GameTexts::PraiseVoice(int goalsReached) {
    // Adding 3 before the second remainder keeps the result in 1 to 3 even for 0 or less: 4 gives
    // 1, and 0 gives 3.
    const int n = ((goalsReached - 1) % 3 + 3) % 3 + 1;
    return "Voice_Praise_" + std::to_string(n);
}
