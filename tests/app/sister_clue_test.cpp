// The locked baby sister's clue: a jar of unicorns on her gift and in her popup, filled to the
// best catching game's share of the 100 that earn her, whichever speed it was played at.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/menu_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_image.h"
#include "shell/baby_sis_popup.h"
#include "shell/sister_progress.h"

namespace {

class SisterClueTest : public apptest::AppFixture {};

TEST_F(SisterClueTest, TheJarsFillToTheBestGamesShareOfAHundred) {
    struct Case {
        float regular, fast;  // < 0: never played
        float share;
    };
    for (const Case c : {Case{-1, -1, 0}, Case{37, 12, 0.37f}, Case{20, 55, 0.55f},
                         Case{99, -1, 0.99f}, Case{140, 3, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.regular << " " << c.fast);
        if (c.regular >= 0) engine::PlayerPrefs::SetFloat("HighScore_Regular", c.regular);
        if (c.fast >= 0) engine::PlayerPrefs::SetInt("HighScore_Fast", static_cast<int>(c.fast));
        build = BuildMenuScene;
        StartEngine();
        Step();
        std::vector<BabySisPopup*> popups;  // opened, as her button opens it
        Scene().FindObjectsOfType(popups, true);
        ASSERT_EQ(popups.size(), 1u);
        popups[0]->gameObject()->SetActive(true);
        Step();
        std::vector<SisterProgress*> jars;
        Scene().FindObjectsOfType(jars, true);
        ASSERT_EQ(jars.size(), 2u) << "one on the gift, one in the popup";
        for (SisterProgress* jar : jars) {
            ASSERT_EQ(jar->fills.size(), 1u);
            EXPECT_NEAR(jar->fills[0]->fillAmount, c.share, 1e-4f) << jar->gameObject()->name;
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
