// The invasion game for a five-year-old: a bot that reacts half a second late and aims off
// by up to a character's width plays the first level (10 s) on 20 seeds. On "Regular" most
// games pass it; on "Fast" fewer do.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_fixture.h"
#include "app/autoplay_bot.h"
#include "app/game_scene_builder.h"
#include "app/game_start.h"
#include "arcade/game_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"

namespace {

class SlowBotTest : public apptest::AppFixture {
  protected:
    // Whether the slow bot passes the first invasion level with this preset and seed.
    bool PassesFirstLevel(const char* preset, uint64_t seed) {
        engine::PlayerPrefs::SetInt("Difficulty", 1);
        GameStart::SetChoice({preset, "", false});
        engine::SceneManager::Register(4, "InvasionScene", [seed](engine::Scene& s) {
            BuildGameScene(s);
            auto* bot = s.CreateGameObject("SlowBot")->AddComponent<AutoplayBot>();
            bot->reactionDelay = 0.5f;
            bot->steeringError = 1.0f;
            bot->errorSeed = static_cast<uint32_t>(seed);
        });
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "InvasionScene";
        config.seed = seed;
        app = NewApplication(config);
        app->AddModule(std::make_unique<engine::InputModule>());
        app->AddModule(std::make_unique<engine::PhysicsModule>());
        app->AddModule(std::make_unique<engine::AudioModule>(true));
        EXPECT_TRUE(app->Start());
        // The opening, then the 10 s level; the goal comes when it is survived.
        bool passed = false;
        for (int frame = 0; frame < 20 * 60 && !passed; ++frame) {
            Step();
            GameManager* gm = GameManager::Instance.Get();
            if (!gm || gm->gameOver) break;
            passed = gm->timerTarget > 10;  // the first goal lengthens the next level
        }
        TearDown();
        SetUp();
        return passed;
    }
    int Passes(const char* preset) {
        int passes = 0;
        for (uint64_t seed = 1; seed <= 20; ++seed)
            passes += PassesFirstLevel(preset, seed) ? 1 : 0;
        return passes;
    }
};

TEST_F(SlowBotTest, MostGamesPassTheFirstInvasionLevelOnRegularAndFewerOnFast) {
    const int regular = Passes("Regular");
    const int fast = Passes("Fast");
    RecordProperty("regular", regular);
    RecordProperty("fast", fast);
    std::printf("slow bot, first invasion level passed: Regular %d of 20, Fast %d of 20\n", regular,
                fast);
    EXPECT_GE(regular, 15);
    EXPECT_LT(fast, regular);
}

}  // namespace
