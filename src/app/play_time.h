#pragma once
// The play-time limit of the parents' corner: the time the app is played each day, counted
// across launches (the store keeps the day, "PlayTimeDay" as "2027-01-03" in local time, and
// the seconds played on it, "PlayTimeSeconds"). Every scene counts but the parents' corner and
// the break itself. Once the day's time reaches the limit ("PlayTimeLimit", ParentSettings), a
// calm "time for a break" screen (the scene "TimeForABreak") takes over, and every scene opened
// later that day opens it instead, also after a restart; the next day starts from nothing. Only
// the parental gate lifts it: the day's count then starts again.
#include <string>
#include <string_view>

#include "engine/core/engine_module.h"

class PlayTime {
  public:
    static constexpr const char* kDayKey = "PlayTimeDay";
    static constexpr const char* kSecondsKey = "PlayTimeSeconds";
    static constexpr double kSaveEvery = 30;  // seconds of play between saves of the store

    // Today as the store keeps it, from the local clock (or the day a test set).
    static std::string Today();
    static void SetTodayForTests(const std::string& day);  // empty: the clock again
    // Seconds played today (0 when the store's day is another).
    static double SecondsToday();
    static void AddSeconds(double seconds);
    static bool BreakDue();
    // The gate lifted the break: today's count starts again.
    static void Lift();
    static bool Counts(std::string_view sceneName);
};

// Counts the frames' real time while a counting scene is active and opens the break when the
// limit is reached (once per day's count: the break scene does not count).
class PlayTimeModule : public engine::EngineModule {
  public:
    void AfterSequences() override;
    void BeforeFinish() override;

  private:
    double sinceSave = 0;
    bool breakAsked = false;
};
