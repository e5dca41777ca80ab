// The speed presets played by three children, headless at full speed: an idle one (no touch),
// a slow one (the autoplay bot acting on what it saw half a second ago and aiming up to a unit
// off) and a quick one (the autoplay bot). What each must manage, or must not, keeps the
// authored values from drifting: a game is neither won standing still nor lost before a child
// can try. The test plays a few seeds; JOY_TUNING_SEEDS=20 plays the full table and prints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "app/autoplay_bot.h"
#include "app/game_scene_builder.h"
#include "app/game_start.h"
#include "arcade/game_manager.h"
#include "arcade/player_script.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"

namespace {

enum class Child { Idle, Slow, Quick };

struct Outcome {
    int goals = 0;        // goals reached before the game ended or the time ran out
    double played = 0;    // seconds from the first moment of steering to the end
    bool lost = false;    // the game ended (every life gone)
    double survived = 0;  // the invasion game's own survival time
};

class TuningTest : public apptest::AppFixture {
  protected:
    static int Seeds(int fallback) {
        const char* v = std::getenv("JOY_TUNING_SEEDS");
        return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
    }

    // One game of `seconds` of play after the opening.
    Outcome Play(bool invasion, const char* preset, Child child, uint64_t seed, double seconds) {
        engine::PlayerPrefs::SetInt("Difficulty", invasion ? 1 : 0);
        GameStart::SetChoice({preset, "", false});
        const int index = invasion ? 4 : 1;
        engine::SceneManager::Register(index, "TuningGame", [child, seed](engine::Scene& s) {
            BuildGameScene(s);
            if (child == Child::Idle) return;
            auto* bot = s.CreateGameObject("Bot")->AddComponent<AutoplayBot>();
            bot->replayAfter = 1e9f;  // one game only
            if (child == Child::Slow) {
                bot->reactionDelay = 0.5f;
                bot->steeringError = 1.0f;
                bot->errorSeed = static_cast<uint32_t>(seed);
            }
        });
        engine::AppConfig config;
        config.headless = true;
        config.startScene = "TuningGame";
        config.seed = seed;
        app = NewApplication(config);
        app->AddModule(std::make_unique<engine::InputModule>());
        app->AddModule(std::make_unique<engine::PhysicsModule>());
        app->AddModule(std::make_unique<engine::AudioModule>(true));
        EXPECT_TRUE(app->Start());
        Outcome out;
        double steeringFrom = -1;
        for (int frame = 0; frame < static_cast<int>((seconds + 15) * 60); ++frame) {
            Step();
            GameManager* gm = GameManager::Instance.Get();
            if (!gm) break;
            const double now = engine::Time::time();
            if (steeringFrom < 0) {
                auto* player = gm->GetPlayer()->GetComponent<PlayerScript>();
                if (player && player->canMove) steeringFrom = now;
                continue;
            }
            out.goals = gm->GoalsReached();
            out.survived = gm->totalTime;
            out.played = now - steeringFrom;
            if (gm->gameOver) {
                out.lost = true;
                break;
            }
            if (out.played >= seconds) break;
        }
        TearDown();
        SetUp();
        return out;
    }

    struct Tally {
        int seeds = 0, firstLevel = 0, levelFour = 0, maxGoals = 0, lostSoon = 0;
        double shortest = 1e9;
    };
    Tally Run(bool invasion, const char* preset, Child child, int seeds, double seconds,
              double soon) {
        Tally t;
        for (int seed = 1; seed <= seeds; ++seed) {
            const Outcome o = Play(invasion, preset, child, static_cast<uint64_t>(seed), seconds);
            ++t.seeds;
            t.firstLevel += o.goals >= 1 ? 1 : 0;
            t.levelFour += o.goals >= 3 ? 1 : 0;
            t.maxGoals = std::max(t.maxGoals, o.goals);
            const double lasted = invasion ? o.survived : o.played;
            if (o.lost) t.shortest = std::min(t.shortest, lasted);
            t.lostSoon += o.lost && lasted < soon ? 1 : 0;
        }
        return t;
    }
    static void Print(const char* what, const Tally& t) {
        std::printf(
            "tuning: %-32s seeds %2d  first level %2d  level 4 %2d  most goals %d  "
            "lost before the mark %2d  shortest game %.1f s\n",
            what, t.seeds, t.firstLevel, t.levelFour, t.maxGoals, t.lostSoon,
            t.shortest > 1e8 ? -1.0 : t.shortest);
    }
};

// Thresholds as fractions of the seeds played: 15 of 20 is 3/4, 8 of 20 is 2/5, 5 of 20 1/4.
int AtLeast(int seeds, int ofTwenty) {
    return (seeds * ofTwenty + 19) / 20;
}

TEST_F(TuningTest, CatchingRegularIsNotWonStandingStillAndAQuickChildGetsFar) {
    const int seeds = Seeds(3);
    const Tally idle = Run(false, "Regular", Child::Idle, seeds, 120, 0);
    const Tally slow = Run(false, "Regular", Child::Slow, seeds, 120, 0);
    const Tally quick = Run(false, "Regular", Child::Quick, seeds, 180, 0);
    Print("catching Regular, idle 2 min", idle);
    Print("catching Regular, slow 2 min", slow);
    Print("catching Regular, quick 3 min", quick);
    EXPECT_LE(idle.maxGoals, 1) << "a child who does nothing wins";
    EXPECT_GE(slow.firstLevel, AtLeast(seeds, 15));
    EXPECT_EQ(quick.levelFour, seeds) << "a quick child does not reach level 4";
}

TEST_F(TuningTest, CatchingFastLastsAWhileAndASlowChildCanPassItsFirstLevel) {
    const int seeds = Seeds(3);
    const Tally idle = Run(false, "Fast", Child::Idle, seeds, 60, 25);
    const Tally slow = Run(false, "Fast", Child::Slow, seeds, 120, 0);
    Print("catching Fast, idle 1 min", idle);
    Print("catching Fast, slow 2 min", slow);
    EXPECT_EQ(idle.lostSoon, 0) << "lost in under 25 s without a try";
    EXPECT_GE(slow.firstLevel, AtLeast(seeds, 8));
}

TEST_F(TuningTest, InvasionIsSurvivedAWhileStandingStillAndItsFirstLevelPassed) {
    // Its games are short, and its shares are wider apart: more seeds for the same time.
    const int seeds = Seeds(8);
    const Tally idle = Run(true, "Regular", Child::Idle, seeds, 30, 15);
    const Tally slow = Run(true, "Regular", Child::Slow, seeds, 20, 0);
    const Tally fast = Run(true, "Fast", Child::Slow, seeds, 20, 0);
    Print("invasion Regular, idle 30 s", idle);
    Print("invasion Regular, slow", slow);
    Print("invasion Fast, slow", fast);
    EXPECT_GE(seeds - idle.lostSoon, AtLeast(seeds, 15)) << "bats win before 15 s";
    EXPECT_GE(slow.firstLevel, AtLeast(seeds, 15));
    EXPECT_GE(fast.firstLevel, AtLeast(seeds, 5));
}

}  // namespace
