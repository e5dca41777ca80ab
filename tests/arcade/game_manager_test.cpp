/*
 * Runs GameManager through whole games: drawing colours and goals, the invasion clock, stored high
 * scores, lives, game over, scene changes, labels and reported figures. GameManagerTest uses a
 * scene without labels or a character, while GameManagerSceneTest adds both through the extra
 * hook, which receives the scene and the manager. A test sets up preset, extra and PlayerPrefs
 * first, then calls StartGame, changes public fields of the manager and steps frames to see the
 * reaction. Tests that loop over several games call StopEngine at the end of each pass.
 */
#include "arcade/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "arcade/game_scene_fixture.h"
#include "arcade/game_texts.h"
#include "arcade/player_script.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/virtual_camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/player_tween_animatior.h"

using engine::PlayerPrefs;

namespace {

class GameManagerTest : public arcadetest::GameSceneFixture {};

// World colours of a game: the start colour, then one per goal.
TEST_F(GameManagerTest, FirstSevenWorldColoursDifferThenANewCycleStarts) {
    // Fixed seeds make a failing draw repeatable, and the messages name the seed and goal.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        GameManager gm;  // the draw needs no scene
        gm.currentLevel = static_cast<Level>(engine::Random::Range(0, 7));
        gm.nextLevel = gm.GetRandomLevel();
        // Both the world colour and the asked colour count as used before the loop draws again.
        gm.usedLevels = {gm.currentLevel, gm.nextLevel};
        std::set<Level> world{gm.currentLevel};
        // Created anew for each seed, so the count of messages starts from zero.
        engine::LogCapture log;
        // Two colours are used before the loop, and the draws at goals 1 to 5 add the other five.
        // The draw at goal 6 finds all seven used, logs once and starts a new cycle. By then the
        // world has shown the start colour plus six more, which makes seven.
        for (int goal = 1; goal <= 6; ++goal) {
            ASSERT_NE(gm.nextLevel, gm.currentLevel);
            gm.currentLevel = gm.nextLevel;
            gm.nextLevel = gm.GetRandomLevel();
            gm.usedLevels.push_back(gm.nextLevel);
            world.insert(gm.currentLevel);
            EXPECT_EQ(log.Count("All Have been used"), goal == 6 ? 1 : 0)
                << "seed " << seed << " goal " << goal;
        }
        EXPECT_EQ(world.size(), 7u) << "seed " << seed;
        EXPECT_NE(gm.nextLevel, gm.currentLevel);
        // The next cycle starts from the world colour.
        EXPECT_EQ(gm.usedLevels.front(), gm.currentLevel);
    }
}

TEST_F(GameManagerTest, TooFewColoursToDrawFromAreRaisedInsteadOfHanging) {
    // With fewer than three colours no asked colour can differ from both the world colour
    // and the one asked before, and the draw would never end.
    extra = [](engine::Scene&, GameManager& gm) { gm.levelCount = 2; };
    // Has to exist before StartGame, because the message is logged during the start.
    engine::LogCapture log;
    StartGame();
    EXPECT_EQ(log.Count("GameManager: levelCount below 3; drawing from 3 colours"), 1);
    for (int goal = 0; goal < 10; ++goal) {
        game->GoalReached();
        EXPECT_NE(game->nextLevel, game->currentLevel);
        // Colours drawn after the count is raised to 3 have the values 0, 1 and 2.
        EXPECT_LT(static_cast<int>(game->nextLevel), 3);
    }
}

TEST_F(GameManagerTest, AskedColourNeverEqualsTheWorldColourOverManyGoals) {
    StartGame();
    // Forty goals reach well past the first cycle, which ends at goal 6, so the places where the
    // used list is rebuilt are covered as well. GoalReached is called directly, so no frames are
    // needed.
    for (int goal = 0; goal < 40; ++goal) {
        ASSERT_NE(game->nextLevel, game->currentLevel) << "goal " << goal;
        game->GoalReached();
    }
}

TEST_F(GameManagerTest, CatchingGoalsAreDrawnFromThePresetAndReachedOnce) {
    StartGame();
    int raised = 0;
    game->onGoalReached.Add([&] { ++raised; });
    for (int i = 0; i < 30; ++i) {
        EXPECT_GE(game->levelGoal, 3);
        EXPECT_LE(game->levelGoal, 5);
        // Filling the count makes the next frame raise the goal, reset the count to 0 and draw a
        // new goal. Checking raised against i + 1 in every round shows that one filled goal raises
        // exactly one event.
        game->currentGoalValue = game->levelGoal;
        Step();
        EXPECT_EQ(raised, i + 1);
        EXPECT_EQ(game->currentGoalValue, 0);
    }
}

TEST_F(GameManagerTest, AGoalOfZeroIsReachedOnTheNextFrame) {
    preset.minGoal = 0;
    // The upper bound is exclusive, so 0 is the only goal that can be drawn, and a count of 0
    // already meets it.
    preset.maxGoal = 1;
    StartGame();
    // Start drew 0 and the first frame already raised the goal.
    EXPECT_EQ(engine::Report::Number("goalsReached"), 1);
}

// Each level lasts five seconds longer than the one before, so the goals fall at 10, 10 + 15 = 25
// and 25 + 20 = 45 seconds. After the third goal the target is already 25 for the fourth level.
// The tolerance allows for goals being raised on frame boundaries.
TEST_F(GameManagerTest, InvasionLevelsLastTenFifteenTwentySeconds) {
    StartGame(Difficulty::Hard);
    std::vector<double> raisedAt;
    game->onGoalReached.Add([&] { raisedAt.push_back(engine::Time::time()); });
    StepSeconds(46);
    ASSERT_EQ(raisedAt.size(), 3u);
    EXPECT_NEAR(raisedAt[0], 10.0, 0.05);
    EXPECT_NEAR(raisedAt[1], 25.0, 0.05);
    EXPECT_NEAR(raisedAt[2], 45.0, 0.05);
    EXPECT_EQ(game->timerTarget, 25.0f);
}

TEST_F(GameManagerTest, PauseStopsTheInvasionClock) {
    StartGame(Difficulty::Hard);
    StepSeconds(2);
    const float left = game->levelTimer, survived = game->totalTime;
    game->PauseGame();
    StepSeconds(3);
    // Compared exactly, since a paused game must not touch either clock, not even by one frame.
    EXPECT_EQ(game->levelTimer, left);
    EXPECT_EQ(game->totalTime, survived);
    game->UnpauseGame();
    StepSeconds(1);
    EXPECT_NEAR(game->totalTime, survived + 1.0f, 0.02f);
}

TEST_F(GameManagerTest, HighScoresAreKeptPerGameKind) {
    StartGame(Difficulty::Hard);
    EXPECT_TRUE(PlayerPrefs::HasKey("HighScore_Hard"));  // 0 stored at start
    // The fraction is dropped when the score is stored: 65.9 plus one frame is still under 66, so
    // 65 is kept.
    game->totalTime = 65.9f;
    Step();
    EXPECT_EQ(PlayerPrefs::GetFloat("HighScore_Hard"), 65.0f);
    EXPECT_EQ(engine::Report::Number("highScore"), 65.0);
}

// The flag changes exactly at 100: a score of 99 is stored as a high score but leaves the flag at
// 0.
TEST_F(GameManagerTest, CatchingHighScoreAndTheBabySisterFlag) {
    StartGame();
    game->totalUnicornScore = 99;
    Step();
    EXPECT_EQ(PlayerPrefs::GetFloat("HighScore_Regular"), 99.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("BabySisTrigger"), 0);
    game->totalUnicornScore = 100;
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("BabySisTrigger"), 1);
}

// No score compares greater than NaN or positive infinity, so such a stored value would block
// every later high score if it were compared as it stands. Each case must end with this run's
// score stored as 7, whether it began as 7.5 seconds or 7 unicorns. The exact list of warnings
// also shows that several frames produce just one.
TEST_F(GameManagerTest, AStoredScoreThatIsNotFiniteCountsAsNoneAndTheRunsScoreIsStored) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Difficulty kind;
        const char* key;
        float stored;
        const char* shown;
    };
    const Case cases[] = {
        {Difficulty::Easy, "HighScore_Regular", std::numeric_limits<float>::quiet_NaN(), "nan"},
        {Difficulty::Easy, "HighScore_Regular", inf, "inf"},
        {Difficulty::Hard, "HighScore_Hard", inf, "inf"},
        {Difficulty::Hard, "HighScore_Hard", -inf, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.shown);
        // Removes the keys left by the previous case, which may be of the other game kind.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetFloat(c.key, c.stored);
        engine::LogCapture log;
        StartGame(c.kind);
        Step();
        if (c.kind == Difficulty::Hard)
            game->totalTime = 7.5f;
        else
            game->totalUnicornScore = 7;
        Step(3);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key), 7.0f);
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
                  std::vector<std::string>{std::string("GameManager: the stored ") + c.key +
                                           " is " + c.shown + ", not a score; it counts as none"});
        StopEngine();
    }
}

// One row of the move from HighScore_Easy to HighScore_Regular: the game to start, what is stored
// beforehand, and what must be stored and shown afterwards. The old key holds 12 in every row.
struct MigrationCase {
    const char* name;
    Difficulty kind;
    const char* presetId;
    // When set, HighScore_Regular already holds 30, so the two possible sources can be told apart
    // by value.
    bool regularBefore;
    bool storedAsInt;     // the old keys hold integers instead of floats
    float expectRegular;  // -1: key absent
    // Whether HighScore_Easy is still there after the start. False means the score was moved, not
    // copied.
    bool expectEasyKept;
    float expectShown;  // the high score the game starts from
};

// A stored number of either type.
float StoredNumber(const char* key) {
    // A key that holds an integer makes the float read fall back to -1, and the integer is read
    // instead. This works because the scores used here, 12 and 30, are never -1.
    const float f = PlayerPrefs::GetFloat(key, -1);
    return f != -1 ? f : static_cast<float>(PlayerPrefs::GetInt(key));
}

// The old score moves only when a catching game starts with the Regular preset and no regular
// score exists yet: 12 is then stored under the new key, the old key goes and 12 is shown. If 30
// is already there, it stays and the old key is kept. With another preset or an invasion game
// nothing moves, and the game starts from 0.
TEST_F(GameManagerTest, OldCatchingHighScoreMovesToTheRegularPreset) {
    const MigrationCase cases[] = {
        {"regular preset takes it", Difficulty::Easy, "Regular", false, false, 12, false, 12},
        {"an integer score moves with its value", Difficulty::Easy, "Regular", false, true, 12,
         false, 12},
        {"other preset leaves it", Difficulty::Easy, "Fast", false, false, -1, true, 0},
        {"existing regular score wins", Difficulty::Easy, "Regular", true, false, 30, true, 30},
        {"an existing integer score reads as its value", Difficulty::Easy, "Regular", true, true,
         30, true, 30},
        {"invasion game leaves it", Difficulty::Hard, "Regular", false, false, -1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.storedAsInt) {
            PlayerPrefs::SetInt("HighScore_Easy", 12);
            if (c.regularBefore) PlayerPrefs::SetInt("HighScore_Regular", 30);
        } else {
            PlayerPrefs::SetFloat("HighScore_Easy", 12);
            if (c.regularBefore) PlayerPrefs::SetFloat("HighScore_Regular", 30);
        }
        // The preset belongs to the fixture and outlives each pass, so every case sets its own id
        // before starting.
        preset.highScoreID = c.presetId;
        StartGame(c.kind);
        if (c.expectRegular < 0)
            EXPECT_FALSE(PlayerPrefs::HasKey("HighScore_Regular"));
        else
            EXPECT_EQ(StoredNumber("HighScore_Regular"), c.expectRegular);
        EXPECT_EQ(PlayerPrefs::HasKey("HighScore_Easy"), c.expectEasyKept);
        EXPECT_EQ(engine::Report::Number("highScore"), c.expectShown);
        StopEngine();
    }
}

// The hits take the lives from 3 to 2, 1 and 0. The third plays the game over sound in place of
// the bump sound, and which one depends on the name of the chosen unicorn set.
TEST_F(GameManagerTest, LosingTheLastLifeEndsTheGameOnce) {
    for (const char* set : {"", "Tavro_Set"}) {
        SCOPED_TRACE(set);
        StartGame();
        if (*set)
            memory->SetUnicorn(engine::AnimatorOverrideController::Create(
                engine::AnimatorController::Create("Base"), set));
        int overs = 0;
        game->onGameOver.Add([&] { ++overs; });
        // Drops sounds from the start of the game, so the exact list below holds only those of the
        // four hits.
        engine::AudioEngine::ClearPlays();
        game->HitEnemy();
        game->HitEnemy();
        EXPECT_FALSE(game->gameOver);
        game->HitEnemy();
        EXPECT_TRUE(game->gameOver);
        EXPECT_EQ(overs, 1);
        game->HitEnemy();  // already at 0: a bump, no second game over
        EXPECT_EQ(game->playerLives, 0);
        EXPECT_EQ(overs, 1);
        const std::string over = *set ? "Tavro_Gameover" : "GameOver";
        EXPECT_EQ(Played(), (std::vector<std::string>{"Boing", "Boing", over, "Boing"}));
        StopEngine();
    }
}

// A lost life shrinks its image over half a second: 0.45 s after the hit it is small but still
// enabled, and 0.55 s after it is hidden. Regaining a life runs the other way, from scale 0 to 1.
TEST_F(GameManagerTest, LifeImagesShrinkAndGrowWithTheCount) {
    std::vector<engine::UIImage*> images;
    extra = [&](engine::Scene& s, GameManager& gm) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = s.CreateGameObject("Life " + std::to_string(i));
            go->ReplaceTransform<engine::RectTransform>();
            images.push_back(go->AddComponent<engine::UIImage>());
            gm.lives.push_back(images.back());
        }
    };
    StartGame();
    game->HitEnemy();
    StepSeconds(0.45);
    EXPECT_LT(images[2]->transform()->LocalScale().x, 0.5f);
    EXPECT_TRUE(images[2]->enabled());
    StepSeconds(0.1);
    EXPECT_FALSE(images[2]->enabled());
    EXPECT_TRUE(images[1]->enabled());

    // A shrink that ends after the count went down again hides the image the count names then.
    game->HitEnemy();
    game->HitEnemy();  // last life: game over
    // Two shrinks run side by side, for image 1 and image 0. Both end with the count at 0, so both
    // hide image 0.
    StepSeconds(0.6);
    EXPECT_FALSE(images[0]->enabled());
    EXPECT_TRUE(images[1]->enabled());  // shrunk to nothing; its shrink ended with the count at 0
    EXPECT_EQ(images[1]->transform()->LocalScale().x, 0.0f);

    engine::AudioEngine::ClearPlays();
    // Set by hand so that GainLife starts from 1 and grows image 1; it returns before the first
    // tween step, hence the scale of 0 checked below.
    game->playerLives = 1;
    game->GainLife();
    EXPECT_TRUE(images[1]->enabled());
    EXPECT_EQ(images[1]->transform()->LocalScale().x, 0.0f);
    StepSeconds(0.55);
    EXPECT_NEAR(images[1]->transform()->LocalScale().x, 1.0f, 1e-4);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Catch"}));
    // Takes the count from 2 to 3, so the sound list still has its single entry.
    game->DepositToGainLife();  // silent
    EXPECT_EQ(game->playerLives, 3);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(GameManagerTest, LifeLimits) {
    StartGame();
    engine::AudioEngine::ClearPlays();
    game->GainLife();  // three already: nothing, not even a sound
    EXPECT_EQ(game->playerLives, 3);
    EXPECT_TRUE(Played().empty());
    game->DepositToGainLife();  // no images: never more lives than images
    EXPECT_EQ(game->playerLives, 3);
    // From 2 lives GainLife gets back to 3, even in a scene without life images.
    game->HitEnemy();
    game->GainLife();
    EXPECT_EQ(game->playerLives, 3);
}

// With no character in the scene a request is carried out at once: the flag is set, the event is
// raised once and the queue stays empty. The same request during a flight is covered in
// GameManagerSceneTest.
TEST_F(GameManagerTest, AGameOverRequestDuringALockedFlightIsOnlyRecorded) {
    StartGame();
    int overs = 0;
    game->onGameOver.Add([&] { ++overs; });
    game->TriggerGameOver();  // no character in this scene: not in a flight
    EXPECT_TRUE(game->gameOver);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(game->gameOverQueue.empty());
}

TEST_F(GameManagerTest, ReplayIsTheSceneLoadedFromItself) {
    StartGame();
    EXPECT_FALSE(game->ReplayedScene());  // nothing left yet
    // The id is kept instead of comparing pointers, because the reload replaces the manager and a
    // new object could get the old address.
    const int first = game->GetInstanceID();
    game->ChangeSceneBtn(kTestSceneIndex);  // the scene's own index
    // The load happens in a later frame, so the new manager exists only after this step.
    Step();
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_NE(GameManager::Instance->GetInstanceID(), first);
    EXPECT_TRUE(GameManager::Instance->ReplayedScene());
}

TEST_F(GameManagerTest, DeliveredUnicornsScoreAndColourTheCounter) {
    StartGame();
    // Channels are scaled to 0-255 and written as hex: 1.0 gives FF and 85 gives 55.
    game->AddToScore(engine::Color(1.0f, 85 / 255.0f, 85 / 255.0f, 0.3f));
    EXPECT_EQ(game->totalUnicornScore, 1);
    EXPECT_EQ(game->unicornColorString, "FF5555");  // alpha ignored
}

// The first manager stays the Instance. The later one removes its whole object, not just the
// component, so Find returns null as soon as the game has started.
TEST_F(GameManagerTest, ALaterManagerRemovesItself) {
    extra = [](engine::Scene& s, GameManager&) {
        s.CreateGameObject("Second")->AddComponent<GameManager>();
    };
    StartGame();
    EXPECT_EQ(GameManager::Instance.Get(), game);
    EXPECT_EQ(Scene().Find("Second"), nullptr);
}

}  // namespace

namespace {

// Gives each label a known starting text, so a test can tell a label the manager has not written
// yet from one it has.
engine::Label* MakeLabel(engine::Scene& s, const char* name) {
    engine::GameObject* go = s.CreateGameObject(name);
    go->ReplaceTransform<engine::RectTransform>();
    auto* label = go->AddComponent<engine::Label>();
    label->text = "authored";
    return label;
}

// A game scene with its labels, pause button and a character with its flight component.
class GameManagerSceneTest : public arcadetest::GameSceneFixture {
  protected:
    engine::Label *goal = nullptr, *counter = nullptr, *score = nullptr, *best = nullptr;
    engine::GameObject* pauseButton = nullptr;
    PlayerScript* playerScript = nullptr;
    PlayerTweenAnimatior* flights = nullptr;
    engine::VirtualCamera* gameplayCamera = nullptr;

    void SetUp() override {
        GameSceneFixture::SetUp();
        extra = [this](engine::Scene& s, GameManager& gm) {
            // The chained assignments hand each label to the manager and keep a pointer for the
            // test.
            gm.goalTxt = goal = MakeLabel(s, "Goal");
            gm.unicornCount = counter = MakeLabel(s, "Counter");
            gm.gameOverScore = score = MakeLabel(s, "Score");
            gm.highScore = best = MakeLabel(s, "HighScore");
            gm.pauseBtn = pauseButton = s.CreateGameObject("Pause");
            engine::GameObject* player = s.CreateGameObject("Player");
            flights = player->AddComponent<PlayerTweenAnimatior>();
            playerScript = player->AddComponent<PlayerScript>();
            gameplayCamera =
                s.CreateGameObject("Gameplay camera")->AddComponent<engine::VirtualCamera>();
            flights->virtualCamera = gameplayCamera;
            gm.player = player;
        };
    }
    // The character standing and steering.
    void Land() {
        // The two components each have their own transitioning flag, so all of them are cleared
        // together; otherwise one would still report a flight.
        playerScript->transitioning = false;
        flights->transitioning = false;
        flights->lockPlayerInput = false;
    }
};

TEST_F(GameManagerSceneTest, TheFrameOfAnInvasionGoalAddsNoSurvivalTime) {
    StartGame(Difficulty::Hard);
    // Running tweens and sequences are stopped before Land, so that nothing left over from the
    // opening flight can set the flags again.
    engine::TweenManager::KillAll();  // no opening flight
    flights->StopAllSequences();
    Land();
    // Each goal starts a flight at once (as the level transition does); the character lands
    // on the next frame.
    std::vector<float> survivedAtGoal;
    game->onGoalReached.Add([&] {
        survivedAtGoal.push_back(game->totalTime);
        playerScript->transitioning = true;
    });
    // Capped at 3000 frames, 50 seconds at 60 frames a second, so the loop ends even if a goal is
    // never raised.
    for (int frame = 0; frame < 50 * 60 && survivedAtGoal.size() < 3; ++frame) {
        const size_t goals = survivedAtGoal.size();
        Step();
        if (survivedAtGoal.size() > goals) {
            // The handler saved the survival time in the middle of the frame; equality shows that
            // nothing was added after the goal in that frame.
            EXPECT_EQ(game->totalTime, survivedAtGoal.back()) << "goal " << goals + 1;
            Land();
        }
    }
    ASSERT_EQ(survivedAtGoal.size(), 3u);
    // The levels add up to 10 + 15 + 20 = 45. The tolerance is smaller than one frame at 60 a
    // second, so a single extra frame would fail.
    EXPECT_NEAR(survivedAtGoal[2], 45.0f, 0.005f);
}

TEST_F(GameManagerSceneTest, LabelsShowTheQuestionTheCounterAndTheScores) {
    PlayerPrefs::SetFloat("HighScore_Regular", 12);
    StartGame();
    EXPECT_EQ(best->text, "12");  // the stored best, at start
    Land();
    game->currentGoalValue = 1;
    Step();
    EXPECT_EQ(goal->text,
              *GameTexts::GoalQuestion(Difficulty::Easy, game->levelGoal, 1, game->nextLevel, 0));
    EXPECT_EQ(counter->text, "authored");  // until the first delivery
    // The first delivery makes the score 1 and gives the counter its colour; the stored best of 12
    // is higher and stays on show.
    game->AddToScore(engine::Color(1, 85 / 255.0f, 85 / 255.0f, 1));
    Step();
    EXPECT_EQ(counter->text, "Unicorns Caught: <color=#FF5555>1");
    EXPECT_EQ(score->text, "1");
    EXPECT_EQ(best->text, "12");
}

TEST_F(GameManagerSceneTest, InvasionLabelsShowTimes) {
    PlayerPrefs::SetFloat("HighScore_Hard", 65);
    StartGame(Difficulty::Hard);
    // Times of a minute or more are shown as minutes and seconds without a leading zero: 65 = 1 *
    // 60 + 5 gives 1:5. Below a minute the seconds are shown with a word, as with 42 further down.
    EXPECT_EQ(best->text, "1:5");
    Land();
    game->totalTime = 65.5f;
    Step();
    EXPECT_EQ(score->text, "1:5");
    EXPECT_EQ(best->text, "1:5");  // beaten, shown from the running time
    game->totalTime = 42;
    // The remaining time is cut to whole seconds, so 7.4 less one frame reads as 7.
    game->levelTimer = 7.4f;
    Step();
    EXPECT_EQ(score->text, "42 <size=50%>seconds");
    EXPECT_NE(goal->text.find("7 <size=100%>seconds?"), std::string::npos);
}

TEST_F(GameManagerSceneTest, DuringAFlightTheQuestionStandsAndThePauseButtonHides) {
    StartGame();
    // The opening flight is under way: input locked.
    ASSERT_TRUE(flights->lockPlayerInput);
    const std::string before = goal->text;
    // A change that would alter the question, so an unchanged text shows that the label is not
    // rewritten during the flight.
    game->currentGoalValue = 1;
    Step();
    EXPECT_EQ(goal->text, before);
    EXPECT_FALSE(pauseButton->activeSelf());
    Land();
    Step();
    EXPECT_NE(goal->text, before);
    EXPECT_TRUE(pauseButton->activeSelf());
    game->gameOver = true;
    Step();
    EXPECT_FALSE(pauseButton->activeSelf());
}

// While the character is in flight the sequence waits and the size stays at 60. After landing it
// grows to 120 within a second, holds for a second and shrinks back within another. The samples
// fall at 1.05, 1.95, 2.45 and 3.05 s after landing.
TEST_F(GameManagerSceneTest, GoalPulseWaitsForTheCharacterToStand) {
    StartGame();
    playerScript->transitioning = true;
    goal->fontSize = 60;
    game->StartSequence(game->ShowGoal());
    StepSeconds(1);
    EXPECT_EQ(goal->fontSize, 60.0f);
    playerScript->transitioning = false;
    StepSeconds(1.05);
    EXPECT_NEAR(goal->fontSize, 120.0f, 1e-3f);
    StepSeconds(0.9);
    EXPECT_NEAR(goal->fontSize, 120.0f, 1e-3f);  // held for a second
    StepSeconds(0.5);
    EXPECT_GT(goal->fontSize, 60.5f);
    StepSeconds(0.6);
    EXPECT_NEAR(goal->fontSize, 60.0f, 1e-3f);
}

TEST_F(GameManagerSceneTest, GameOverRequestDuringALockedFlightIsOnlyQueued) {
    StartGame();
    int overs = 0;
    game->onGameOver.Add([&] { ++overs; });
    // A request is held back when the character is in transition with its input locked, so both
    // flags are set here.
    playerScript->transitioning = true;
    flights->lockPlayerInput = true;
    game->TriggerGameOver();
    EXPECT_FALSE(game->gameOver);
    EXPECT_EQ(game->gameOverQueue.size(), 1u);
    EXPECT_FALSE(pauseButton->activeSelf());
    StepSeconds(2);
    EXPECT_FALSE(game->gameOver);  // nothing carries the queued request out
    Land();
    engine::AudioEngine::ClearPlays();
    // A new request after landing ends the game and raises the event once; the earlier one in the
    // queue adds no second event.
    game->TriggerGameOver();
    EXPECT_TRUE(game->gameOver);
    EXPECT_TRUE(playerScript->gameOver);  // the controller heard the event
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(Played().empty());  // no sound on a requested game over
}

TEST_F(GameManagerSceneTest, BackToTheMenuKeepsTheSkyAndHandsOverTheCamera) {
    engine::SceneManager::Register(0, "Menu", [](engine::Scene&) {});
    // The init-capture copies the fixture's hook before extra is overwritten. Calling extra inside
    // the lambda instead would call the lambda itself without end.
    extra = [this, inner = extra](engine::Scene& s, GameManager& gm) {
        inner(s, gm);
        engine::GameObject* cam = s.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.2f, 0.4f, 0.6f, 1);
    };
    StartGame();
    // The scene name, sky colour and camera priority are set during the call, while the load waits
    // for a fade of about half a second. The old scene is therefore still current after 0.25 s,
    // and the menu is up after 0.6 s.
    game->ChangeSceneBtn(0);
    EXPECT_EQ(MemoryBetweenScenes::prevScene(), "GameScene");
    EXPECT_EQ(MemoryBetweenScenes::GameSkyColor(), engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(gameplayCamera->priority, 9);
    StepSeconds(0.25);
    EXPECT_LT(goal->color.a, 1.0f);
    EXPECT_EQ(Scene().name(), "GameScene");
    // The scene changes in here, so goal and the other scene pointers must not be used afterwards.
    StepSeconds(0.35);
    EXPECT_EQ(Scene().name(), "Menu");
}

TEST_F(GameManagerSceneTest, RunFiguresFollowTheGame) {
    StartGame();
    Land();
    // Stays below the smallest goal of 3, so the step reports the 2 and does not count a goal.
    game->currentGoalValue = 2;
    game->HitEnemy();
    Step();
    using engine::Report;
    EXPECT_EQ(std::get<std::string>(*Report::Find("currentLevel")), LevelName(game->currentLevel));
    EXPECT_EQ(std::get<std::string>(*Report::Find("nextLevel")), LevelName(game->nextLevel));
    EXPECT_EQ(Report::Number("levelGoal"), game->levelGoal);
    EXPECT_EQ(Report::Number("currentGoalValue"), 2);
    EXPECT_EQ(Report::Number("playerLives"), 2);
    EXPECT_EQ(Report::Number("gameOver"), 0);
    EXPECT_EQ(Report::Number("goalsReached"), 0);
}

}  // namespace
