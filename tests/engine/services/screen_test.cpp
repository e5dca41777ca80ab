// The screen's density: the run's own figure wins, then the display's; without either, and for
// figures no screen has, 150 dpi. Lengths in millimetres turn into pixels at it.
#include "engine/services/screen.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class ScreenDensityTest : public enginetest::EngineFixture {};

TEST_F(ScreenDensityTest, TheRunsFigureWinsThenTheDisplaysElse150) {
    struct Case {
        float display, override, expected;
    };
    const Case cases[] = {
        {0, 0, 150},     // nobody says
        {96, 0, 96},     // the display says
        {96, 300, 300},  // the run's --dpi wins
        {5, 0, 150},     // no screen is that coarse
        {1e6f, 0, 150},  // nor that fine
        {0, 1e6f, 150},  // an override out of range is none
        {220, -1, 220},
    };
    for (const Case& c : cases) {
        StopEngine();  // a fresh state: no density known
        engine::Screen::SetDisplayDpi(c.display);
        engine::Screen::SetDpiOverride(c.override);
        EXPECT_FLOAT_EQ(engine::Screen::Dpi(), c.expected) << c.display << " " << c.override;
    }
    StopEngine();
    EXPECT_NEAR(engine::Screen::PixelsFor(9), 53.15f, 0.01f);  // 9 mm at 150 dpi
    engine::Screen::SetDisplayDpi(254);
    EXPECT_FLOAT_EQ(engine::Screen::PixelsFor(2), 20.0f);
}

}  // namespace
