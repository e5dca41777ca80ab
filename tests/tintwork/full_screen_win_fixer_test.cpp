// The full-screen keeper sets the display back to the screen's size, in full screen only.
#include "tintwork/full_screen_win_fixer.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/services/screen.h"
#include "support/engine_fixture.h"

using engine::Screen;

namespace {

class FullScreenFixer : public enginetest::EngineFixture {};

TEST_F(FullScreenFixer, RestoresTheScreenSizeOnADriftedDisplayInFullScreenOnly) {
    struct Case {
        bool fullScreen;
        Screen::Resolution display;
        Screen::Resolution expected;
        int handlerCalls;
    };
    const Case cases[] = {
        {false, {1920, 1080}, {1920, 1080}, 0},  // windowed: the display is left alone
        {true, {1280, 720}, {1280, 720}, 0},     // already the screen's size
        {true, {1920, 1080}, {1280, 720}, 1},    // drifted: set back, still full screen
        {true, {1280, 1024}, {1280, 720}, 1},    // one side differs is enough
    };
    for (const Case& c : cases) {
        engine::AppConfig config;
        config.width = 1280;
        config.height = 720;
        StartEngine(config);
        // Headless the display follows the configured size until it is told otherwise.
        EXPECT_EQ(Screen::CurrentResolution(), (Screen::Resolution{1280, 720}));
        Scene().CreateGameObject("Keeper")->AddComponent<Tintwork::FullScreenWinFixer>();
        Screen::SetFullScreen(c.fullScreen);
        Screen::SetCurrentResolution(c.display.width, c.display.height);
        int calls = 0;
        Screen::SetResolutionHandler([&](int w, int h, bool on) {
            ++calls;
            EXPECT_EQ(w, 1280);
            EXPECT_EQ(h, 720);
            EXPECT_TRUE(on);
            return true;
        });
        Step(2);
        EXPECT_EQ(calls, c.handlerCalls) << c.display.width << "x" << c.display.height;
        EXPECT_EQ(Screen::CurrentResolution(), c.expected);
        EXPECT_EQ(Screen::IsFullScreen(), c.fullScreen);
        EXPECT_EQ(Screen::Width(), 1280);
        StopEngine();
    }
}

TEST_F(FullScreenFixer, AFailedModeChangeKeepsTheStateAndBadSizesAreRefused) {
    StartEngine();
    Screen::SetFullScreen(true);
    Screen::SetCurrentResolution(1920, 1080);
    Screen::SetResolutionHandler([](int, int, bool) { return false; });
    Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(Screen::CurrentResolution(), (Screen::Resolution{1920, 1080}));
    Screen::SetResolutionHandler(nullptr);
    Screen::SetResolution(0, 720, true);
    EXPECT_EQ(Screen::CurrentResolution(), (Screen::Resolution{1920, 1080}));
    Screen::SetResolution(800, 600, false);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_EQ(Screen::CurrentResolution(),
              (Screen::Resolution{1920, 1080}));  // windowed: no mode change
}

}  // namespace
