/*
 * Pins the exact strings GameTexts returns, rich-text tags, tabs and missing closing tags
 * included, so a change of wording or markup shows up here. The functions are called directly with
 * literal values, with no scene or engine running, and the tests share no state. Two rules recur:
 * fractions of a second are cut off rather than rounded, and the singular is used for exactly one,
 * so zero takes the plural.
 */
#include "arcade/game_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TimerCase {
    float seconds;
    bool unit;
    const char* expected;
};

TEST(GameTextsTest, FormatTimer) {
    const TimerCase cases[] = {
        {42.0f, true, "42 <size=50%>seconds"},
        {1.9f, true, "1 <size=50%>second"},
        {0.5f, true, "0 <size=50%>seconds"},
        {2.0f, true, "2 <size=50%>seconds"},
        {7.4f, false, "7"},
        {59.99f, false, "59"},
        {60.0f, true, "1:0"},     // from a minute on: no unit
        {125.0f, false, "2:5"},   // no leading zero on the seconds
        {3725.5f, true, "62:5"},  // minutes are not wrapped into hours
        {-0.01f, false, "0"},     // the invasion timer overshoots zero by a frame
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameTexts::FormatTimer(c.seconds, c.unit), c.expected)
            << c.seconds << " unit " << c.unit;
}

// Unlike FormatTimer, the colon stays below a minute: 42 s gives ":42" here and a bare "42" there.
TEST(GameTextsTest, FormatHighScoreTimer) {
    const std::pair<float, const char*> cases[] = {
        {42.0f, ":42"}, {59.9f, ":59"}, {0.0f, ":0"}, {65.0f, "1:5"}, {120.0f, "2:0"}};
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(GameTexts::FormatHighScoreTimer(seconds), expected) << seconds;
}

TEST(GameTextsTest, GoalTextColourPerLevelAndEmptyOutside) {
    const char* expected[] = {"FF5555", "FF9C00", "FFFA00", "00FF4A", "0093FF", "4B0082", "D1008F"};
    // The casts tie the colour table to the numeric order of Level, 0 to 6, so reordering the enum
    // breaks this loop.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GameTexts::GetUnicornColor(static_cast<Level>(i)), expected[i]);
    EXPECT_EQ(GameTexts::GetUnicornColor(static_cast<Level>(7)), "");
    EXPECT_EQ(GameTexts::GetUnicornColor(static_cast<Level>(-1)), "");
}

TEST(GameTextsTest, CatchingQuestionCountsWhatIsLeft) {
    // Goal 5 minus 2 caught leaves 3; the last argument, the seconds left, plays no part in a
    // catching question.
    EXPECT_EQ(*GameTexts::GoalQuestion(Difficulty::Easy, 5, 2, Level::Blue, 0),
              "Can you catch\t<br>3 <color=#0093FF>Blue Unicorns?");
    struct Case {
        int goal, caught;
        const char* expected;
    };
    const Case cases[] = {
        {5, 4, "Can you catch\t<br>1 <color=#FF5555>Red Unicorn?"},
        {5, 5,
         "Can you catch\t<br>0 <color=#FF5555>Red Unicorns?"},  // stays through the transition
        {2, 0, "Can you catch\t<br>2 <color=#FF5555>Red Unicorns?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*GameTexts::GoalQuestion(Difficulty::Easy, c.goal, c.caught, Level::Red, 0),
                  c.expected);
}

TEST(GameTextsTest, InvasionQuestionShowsTheSecondsLeft) {
    const std::string head =
        "Can you avoid the <color=#FFFF00><size=150%>Dust Bats "
        "<size=100%><color=white>for\t<br><size=150%>";
    // The unit stays from a minute on, unlike in FormatTimer: 60 s reads "1:0" and still ends in
    // "seconds?".
    const std::pair<float, const char*> cases[] = {
        {7.4f, "7 <size=100%>seconds?"}, {1.5f, "1 <size=100%>second?"},
        {1.0f, "1 <size=100%>second?"},  {2.0f, "2 <size=100%>seconds?"},
        {0.4f, "0 <size=100%>seconds?"}, {60.0f, "1:0 <size=100%>seconds?"},
    };
    for (const auto& [left, tail] : cases)
        EXPECT_EQ(*GameTexts::GoalQuestion(Difficulty::Hard, 0, 0, Level::Red, left), head + tail)
            << left;
}

TEST(GameTextsTest, UnknownGameKindHasNoQuestion) {
    // The result is an optional, so callers must check it before dereferencing.
    EXPECT_FALSE(
        GameTexts::GoalQuestion(static_cast<Difficulty>(2), 5, 0, Level::Red, 10).has_value());
}

TEST(GameTextsTest, CounterAndScores) {
    // The colour goes in without its '#', which the counter adds itself.
    EXPECT_EQ(GameTexts::UnicornCounter("FF5555", 12), "Unicorns Caught: <color=#FF5555>12");
    EXPECT_EQ(GameTexts::FormatScore(12.0f), "12");
    EXPECT_EQ(GameTexts::FormatScore(0.0f), "0");
    // Large scores must not switch to exponent form or gain separators.
    EXPECT_EQ(GameTexts::FormatScore(100000.0f), "100000");
}

}  // namespace
