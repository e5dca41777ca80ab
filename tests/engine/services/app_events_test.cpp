#include "engine/services/app_events.h"

#include <gtest/gtest.h>

#include "engine/services/screen.h"
#include "engine/storage/file_io.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;

using AppEventsTest = enginetest::EngineFixture;

// The app may be killed while in the background, so the store is on disk before anyone hears
// of the suspend.
TEST_F(AppEventsTest, SuspendSavesThePreferencesBeforeTellingListeners) {
    enginetest::TempFolder tmp;
    PlayerPrefs::ResetForTests(tmp.Path());
    PlayerPrefs::SetInt("BabyUnlocked", 1);
    std::vector<std::string> heard;
    auto suspendId = AppEvents::onSuspend().Add([&] {
        heard.push_back("suspend");
        PlayerPrefs::ResetForTests(tmp.Path());  // what the next run would read
        EXPECT_EQ(PlayerPrefs::GetInt("BabyUnlocked"), 1);
    });
    auto resumeId = AppEvents::onResume().Add([&] { heard.push_back("resume"); });
    AppEvents::RaiseSuspend();
    AppEvents::RaiseResume();
    AppEvents::onSuspend().Remove(suspendId);
    AppEvents::onResume().Remove(resumeId);
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(heard, (std::vector<std::string>{"suspend", "resume"}));
}

using ScreenTest = enginetest::EngineFixture;

TEST_F(ScreenTest, FullScreenChangesOnlyWhenTheWindowAgrees) {
    std::vector<bool> asked;
    bool agree = false;
    Screen::SetFullScreenHandler([&](bool on) {
        asked.push_back(on);
        return agree;
    });
    Screen::SetFullScreen(true);
    EXPECT_FALSE(Screen::IsFullScreen());
    agree = true;
    Screen::SetFullScreen(true);
    Screen::SetFullScreen(true);  // already on: the window is not asked again
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));

    Screen::SetFullScreenHandler({});  // headless: just recorded
    Screen::SetFullScreen(false);
    EXPECT_FALSE(Screen::IsFullScreen());
}
