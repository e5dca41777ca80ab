// The UI module's object locator: where a named object is on the screen, and whether a tap
// there reaches it or something drawn over it.
#include <gtest/gtest.h>

#include "engine/input/object_locator.h"
#include "engine/ui/ui_fixture.h"

namespace {

class UILocatorTest : public uitest::UIFixture {};

TEST_F(UILocatorTest, FindsTheCentreAndTellsWhetherATapThereReachesTheObject) {
    build = [this](engine::Scene&) {
        engine::UIImage* panel = AddImage("Panel", 100, 100, 400, 200);
        AddImage("Badge", 10, 10, 50, 50, panel->transform());
        AddImage("Cover", 350, 100, 400, 200);  // drawn later: on top of the panel's right end
    };
    StartUI();
    const engine::ObjectLocator* locator = engine::ObjectLocator::Current();
    ASSERT_NE(locator, nullptr) << "the UI module registers its locator";
    glm::vec2 centre{0.0f};
    ASSERT_TRUE(locator->ScreenCentre("Panel", centre));
    EXPECT_NEAR(centre.x, 300, 0.5f);
    EXPECT_NEAR(centre.y, 200, 0.5f);
    EXPECT_FALSE(locator->ScreenCentre("Nobody", centre));

    struct Case {
        const char* name;
        glm::vec2 point;
        bool reaches;
    };
    const Case cases[] = {
        {"Panel", {300, 200}, true},
        {"Panel", {135, 135}, true},   // on its badge, which is inside it
        {"Panel", {450, 200}, false},  // under the cover
        {"Cover", {450, 200}, true},
        {"Panel", {50, 50}, false},  // nothing there
        {"Nobody", {300, 200}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locator->TapReaches(c.name, c.point), c.reaches)
            << c.name << " at " << c.point.x << ", " << c.point.y;

    StopEngine();
    EXPECT_EQ(engine::ObjectLocator::Current(), nullptr) << "the locator goes with the run";
}

}  // namespace
