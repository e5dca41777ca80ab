/*
 * Keeps the day's played seconds in the player preferences and turns them into a due break. The
 * module adds each frame's time while a counting scene is active, then compares the total with the
 * parents' limit and loads the break scene once it is reached. A stored count holds only together
 * with its stored day, so a new day reads as zero without a reset.
 */
#include "app/play_time.h"

#include <ctime>

#include "app/app_state.h"
#include "app/break_scene.h"
#include "app/parents_corner_scene.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "shell/parent_settings.h"

std::string PlayTime::Today() {
    if (const std::string& day = AppState::Current().playTimeDay; !day.empty()) return day;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void PlayTime::SetTodayForTests(const std::string& day) {
    AppState::Current().playTimeDay = day;
}

double PlayTime::SecondsToday() {
    if (engine::PlayerPrefs::GetString(kDayKey) != Today()) return 0;
    const float seconds = engine::PlayerPrefs::GetFloat(kSecondsKey, 0.0f);
    return seconds > 0 ? seconds : 0;
}

void PlayTime::AddSeconds(double seconds) {
    // The total is taken before the day is written: with 1800 s stored for yesterday,
    // SecondsToday() gives 0 and the count starts at this frame's time. Writing the day first
    // would carry the 1800 s over.
    const double total = SecondsToday() + seconds;
    engine::PlayerPrefs::SetString(kDayKey, Today());
    engine::PlayerPrefs::SetFloat(kSecondsKey, static_cast<float>(total));
}

bool PlayTime::BreakDue() {
    const int limit = ParentSettings::PlayTimeLimitMinutes();
    // Zero or less means no limit; a limit of 45 is due from 2700 s on, inclusive.
    return limit > 0 && SecondsToday() >= limit * 60.0;
}

void PlayTime::Lift() {
    engine::PlayerPrefs::SetString(kDayKey, Today());
    engine::PlayerPrefs::SetFloat(kSecondsKey, 0.0f);
    engine::PlayerPrefs::Save();
    engine::Log::Info("PlayTime: the break was lifted; today's time starts again");
}

bool PlayTime::Counts(std::string_view sceneName) {
    return sceneName != kParentsCornerSceneName && sceneName != kBreakSceneName;
}

void PlayTimeModule::AfterSequences() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || !PlayTime::Counts(scene->name())) {
        // Rearms the request, so the next counting scene opened while the break is still due is
        // sent to the break again.
        breakAsked = false;
        return;
    }
    const int limit = ParentSettings::PlayTimeLimitMinutes();
    if (limit <= 0) return;
    const double dt = engine::Time::unscaledDeltaTime();
    PlayTime::AddSeconds(dt);
    sinceSave += dt;
    if (sinceSave >= PlayTime::kSaveEvery) {
        sinceSave = 0;
        engine::PlayerPrefs::Save();  // a kill loses at most this much of the day's count
    }
    if (!breakAsked && PlayTime::BreakDue()) {
        breakAsked = true;
        engine::Log::Info("PlayTime: time for a break after " + std::to_string(limit) +
                          " minutes today");
        engine::Report::Publish("timeLimitReached", 1.0);
        engine::PlayerPrefs::Save();
        engine::SceneManager::LoadScene(kBreakSceneName);
    }
}

void PlayTimeModule::BeforeFinish() {
    // Stores the remainder counted since the last periodic save.
    if (sinceSave > 0) engine::PlayerPrefs::Save();
}
