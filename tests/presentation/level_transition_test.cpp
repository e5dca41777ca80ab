/*
 * Builds a game scene on the headless engine, steps it frame by frame and checks when the level
 * transition moves the background, hides the clouds, emits particles and raises its start and end
 * events. StartScene fills the fixture's pointers while the scene is built, so a test sets its
 * options before that call and uses the pointers after it. Event counts and first times are kept
 * in the fixture; a test that runs a second scene tears the first down and resets what it will
 * check again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/game_scene.h"
#include "arcade/memory_between_scenes.h"
#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/scene2d/particle_system.h"
#include "engine/scene2d/sprite.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LevelTransitionTest : public gametest::GameFixture {
  protected:
    gametest::GameScene g;
    gametest::GameSceneOptions options;
    // False leaves the transition without a transform to move; backgroundRect still points at the
    // real one, so a test can see that it stayed put.
    bool withBackgroundTransform = true;
    RectTransform* backgroundRect = nullptr;
    UIImage* backgroundImage = nullptr;
    GameObject* clouds = nullptr;
    ParticleSystem* particles = nullptr;
    CanvasGroup* gameOverGroup = nullptr;
    GameObject* gameOverCanvas = nullptr;
    // Each holds the time of the first event only, and is empty until then; the counters below go
    // on counting.
    std::optional<double> started, ended;
    int starts = 0, ends = 0;

    void StartScene() {
        options.withPlayerScript = false;
        build = [this](engine::Scene& s) {
            g = gametest::BuildGameScene(s, options);
            GameObject* bg = s.CreateGameObject("Background");
            backgroundRect = bg->ReplaceTransform<RectTransform>();
            // The rest height of 2 is what the tests measure the fall and the bounce against.
            backgroundRect->SetPosition({0, 2, 0});
            backgroundImage = bg->AddComponent<UIImage>();
            g.transition->background = bg;
            if (withBackgroundTransform) g.transition->backgroundTransform = backgroundRect;
            // One sprite for each level colour, with a name and no texture: the tests tell
            // backgrounds apart by name.
            for (int i = 0; i < kLevelColourCount; ++i) {
                auto sprite = std::make_shared<Sprite>();
                sprite->name = "BACKGROUND_" + std::string(LevelName(static_cast<Level>(i)));
                g.transition->backgroundImages.push_back(sprite);
            }
            clouds = s.CreateGameObject("Clouds");
            g.transition->forgroundClouds = clouds;
            particles = s.CreateGameObject("TransitionParticles")->AddComponent<ParticleSystem>();
            // Off, so that any emission a test sees was started by the transition.
            particles->main.playOnAwake = false;
            g.transition->transitionPartical = particles;
            gameOverCanvas = s.CreateGameObject("GameOver");
            gameOverGroup = s.CreateGameObject("Panel", gameOverCanvas->transform())
                                ->AddComponent<CanvasGroup>();
            gameOverGroup->alpha = 0;
            gameOverCanvas->SetActive(false);
            g.transition->gameOverCanvas = gameOverCanvas;
            // Subscribed before any component starts, so the opening events reach it too.
            g.transition->onTransitionStart.Add([this] {
                ++starts;
                if (!started) started = Time::time();
            });
            g.transition->onTransitionEnd.Add([this] {
                ++ends;
                if (!ended) ended = Time::time();
            });
        };
        StartEngine();
    }

    std::string SpriteName() const {
        return backgroundImage->sprite ? backgroundImage->sprite->name : "";
    }
};

// Expected times in seconds after the call to Transition().
struct TimelineCase {
    float length;
    double fall, cloudsOff, particlesOff;
};

TEST_F(LevelTransitionTest, TheTransitionTimelineScalesWithItsLength) {
    // The fall starts at a quarter of the length and the particles stop at nine tenths, but the
    // clouds go a fixed second after the fall starts. For 5 s that is 1.25, 4.5 and 2.25; for 2 s
    // it is 0.5, 1.8 and 1.5.
    const TimelineCase cases[] = {{5.0f, 1.25, 2.25, 4.5}, {2.0f, 0.5, 1.5, 1.8}};
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.length);
        options.beginWithTransition = false;
        options.transitionTime = c.length;
        StartScene();
        Step(5);
        const double t0 = Time::time();
        const Level level = g.game->currentLevel;
        g.transition->Transition();
        ASSERT_EQ(starts, 1);
        std::optional<double> fall, cloudsOff, particlesOn, particlesOff, placed, cloudsBack;
        std::string spriteAtEnd;
        // The extra 1.5 s outlasts the bounce, which takes 5/6 s at the longer length.
        while (Time::time() - t0 < c.length + 1.5) {
            Step();
            const double t = Time::time() - t0;
            const float y = backgroundRect->Position().y;
            if (!fall && y < 1.99f) fall = t;
            if (!cloudsOff && !clouds->activeSelf()) cloudsOff = t;
            if (!particlesOn && particles->isEmitting()) particlesOn = t;
            if (particlesOn && !particlesOff && !particles->isEmitting()) particlesOff = t;
            // A falling background is below its rest height of 2, so a height above 10 means it
            // has been put up high for the bounce. The sprite name is read in that same frame, to
            // show that the picture has changed by then.
            if (fall && !placed && y > 10.0f) {
                placed = t;
                spriteAtEnd = SpriteName();
            }
            if (cloudsOff && !cloudsBack && clouds->activeSelf()) cloudsBack = t;
        }
        // Changes are seen only after a whole frame, so two frames (about 0.033 s) are allowed,
        // plus a little for rounding.
        const double slack = 2 * kFrame + 1e-6;
        // The optionals are read below, so a step that never happened must end the test here.
        ASSERT_TRUE(fall && cloudsOff && particlesOn && particlesOff && placed && cloudsBack &&
                    ended);
        EXPECT_NEAR(*fall, c.fall, slack);
        EXPECT_NEAR(*cloudsOff, c.cloudsOff, slack);
        EXPECT_NEAR(*particlesOn, c.cloudsOff, slack);
        EXPECT_NEAR(*particlesOff, c.particlesOff, slack);
        EXPECT_NEAR(*placed, c.length, slack);
        EXPECT_NEAR(*cloudsBack, c.length, slack);  // as the bounce starts, not when it ends
        EXPECT_NEAR(*ended - t0, c.length, slack);
        EXPECT_EQ(spriteAtEnd, "BACKGROUND_" + std::string(LevelName(level)));
        EXPECT_NEAR(backgroundRect->Position().y, 2.0f, 1e-3);  // the bounce of T/6 is over
        EXPECT_EQ(ends, 1);
        // Called by hand so that the next length gets a fresh engine. GoogleTest calls it once
        // more after the body, so it must bear being run twice.
        TearDown();
        started.reset();
        ended.reset();
        starts = ends = 0;
    }
}

TEST_F(LevelTransitionTest, TheBackgroundBouncesInOverASixthOfTheLength) {
    options.beginWithTransition = false;
    StartScene();
    Step();
    const double t0 = Time::time();
    g.transition->Transition();
    StepUntil(Time::unscaledTime() + 2.0);
    EXPECT_NEAR(backgroundRect->Position().y, -50.0f, 1e-3);  // fallen
    // StepUntil takes unscaled time since the engine started, so the game time still to go is
    // added to the present. This stops 0.1 s before the bounce ends; the next wait of 0.15 s goes
    // 0.05 s past the end.
    StepUntil(Time::unscaledTime() + (t0 + 5.0 + 5.0 / 6.0 - 0.1 - Time::time()));
    EXPECT_LT(backgroundRect->Position().y, 2.0f);  // swinging past its rest, then back
    StepUntil(Time::unscaledTime() + 0.15);
    EXPECT_NEAR(backgroundRect->Position().y, 2.0f, 1e-3);
}

TEST_F(LevelTransitionTest, TheOpeningWaitsForTheIntroOnlyOnAFirstEntry) {
    StartScene();  // first entry
    Step();
    EXPECT_EQ(starts, 1);  // raised as the scene's components start
    StepUntil(9.0);
    ASSERT_TRUE(ended);
    // A first entry ends at 8 s, 3 s later than the replay below.
    EXPECT_NEAR(*ended, 8.0, 2 * kFrame);
    TearDown();
    started.reset();
    ended.reset();

    // Must match the default name in StartEngine and be set before the scene starts. It lives
    // outside the fixture, hence the clearing at the end.
    MemoryBetweenScenes::prevScene() = "GameTest";  // the scene is entered again: a replay
    StartScene();
    StepUntil(6.0);
    ASSERT_TRUE(ended);
    EXPECT_NEAR(*ended, 5.0, 2 * kFrame);
    MemoryBetweenScenes::prevScene().clear();
}

TEST_F(LevelTransitionTest, WithoutAnOpeningTransitionNothingHappensUntilAGoal) {
    options.beginWithTransition = false;
    StartScene();
    // Longer than the 8 s a first opening takes, so even a delayed one would have shown.
    StepUntil(10.0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 0);
    // Read before the goal, because the goal makes this level the current one.
    const Level before = g.game->nextLevel;
    g.game->onGoalReached.Invoke();
    EXPECT_EQ(starts, 1);
    StepUntil(15.1);
    EXPECT_EQ(ends, 1);
    // The new background is the level the goal made current.
    EXPECT_EQ(SpriteName(), "BACKGROUND_" + std::string(LevelName(before)));
}

TEST_F(LevelTransitionTest, WithoutABackgroundTransformOnlyTheSpriteAndCloudsChange) {
    options.beginWithTransition = false;
    withBackgroundTransform = false;
    StartScene();
    Step();
    LogCapture log;
    g.transition->Transition();
    // At 3 s a transition with a transform would have the clouds off and the particles on (both
    // from 2.25 s), so the checks below show those steps are left out.
    StepUntil(Time::unscaledTime() + 3.0);
    EXPECT_TRUE(clouds->activeSelf());
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_NEAR(backgroundRect->Position().y, 2.0f, 1e-4);
    StepUntil(Time::unscaledTime() + 2.1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(SpriteName(), "BACKGROUND_" + std::string(LevelName(g.game->currentLevel)));
    EXPECT_NEAR(backgroundRect->Position().y, 2.0f, 1e-4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelTransitionTest, AMissingBackgroundPictureKeepsTheOldOneAndSaysSo) {
    options.beginWithTransition = false;
    StartScene();
    Step();
    LogCapture log;
    // With the lookup emptied no name can be found, and the sprite named "old" shows whether the
    // picture was touched.
    g.transition->backgroundDic.clear();
    backgroundImage->sprite = std::make_shared<Sprite>();
    backgroundImage->sprite->name = "old";
    g.transition->Transition();
    StepUntil(Time::unscaledTime() + 5.1);
    EXPECT_EQ(SpriteName(), "old");
    EXPECT_TRUE(log.Contains("LevelTransition: no background named BACKGROUND_" +
                             std::string(LevelName(g.game->currentLevel))));
    EXPECT_EQ(ends, 1);
}

TEST_F(LevelTransitionTest, GameOverFadesTheScreenInWhileTheTransitionRunsOn) {
    options.beginWithTransition = false;
    StartScene();
    Step();
    g.transition->Transition();
    Step(30);
    g.game->onGameOver.Invoke();
    EXPECT_TRUE(gameOverCanvas->activeSelf());
    // Halfway through a fade of about a second; the next wait brings it to 1.05 s, where the alpha
    // must be full.
    StepUntil(Time::unscaledTime() + 0.5);
    EXPECT_GT(gameOverGroup->alpha, 0.3f);
    EXPECT_LT(gameOverGroup->alpha, 1.0f);
    StepUntil(Time::unscaledTime() + 0.55);
    EXPECT_FLOAT_EQ(gameOverGroup->alpha, 1.0f);
    // The three waits since game over add up to 5.05 s, enough for the 5 s transition to end.
    StepUntil(Time::unscaledTime() + 4.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(LevelTransitionTest, TwoGoalsInARowRunTwoTransitions) {
    options.beginWithTransition = false;
    StartScene();
    Step();
    g.transition->Transition();
    StepUntil(Time::unscaledTime() + 1.0);
    g.transition->Transition();
    // Counted from the second call, so the first transition, a second older, must have ended too.
    // Neither replaces the other.
    StepUntil(Time::unscaledTime() + 5.1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

// Backgrounds given as files are read ahead on a worker thread: each transition shows the
// new level's picture, and the picture of a level left behind is let go.
TEST_F(LevelTransitionTest, BackgroundFilesAreReadAheadAndLetGoOnceLeft) {
    enginetest::TempFolder data;
    std::filesystem::create_directories(data.Path() / "bg");
    for (int i = 0; i < kLevelColourCount; ++i) {
        const std::string name = std::string(LevelName(static_cast<Level>(i)));
        // The red value marks the level: level 3 gives 90. It fits a byte up to level 8 (240); 9
        // would wrap to 14 and miss the value expected below.
        ASSERT_TRUE(PngCodec::EncodeFile(Image(4, 4, Color32{uint8_t(i * 30), 0, 0, 255}),
                                         data.Path() / "bg" / ("BACKGROUND_" + name + ".png")));
    }
    Paths::SetDataFolder(data.Path());
    options.beginWithTransition = false;
    StartScene();
    // Emptied before the first step so that the files are the only source of pictures.
    g.transition->backgroundImages.clear();
    g.transition->backgroundDic.clear();
    for (int i = 0; i < kLevelColourCount; ++i) {
        const std::string name = std::string(LevelName(static_cast<Level>(i)));
        g.transition->backgroundFiles["BACKGROUND_" + name] = "bg/BACKGROUND_" + name + ".png";
    }
    Step();
    // A weak pointer, since a shared one held here would itself keep the old texture alive.
    std::weak_ptr<Texture> previous;
    for (int goal = 0; goal < 3; ++goal) {
        SCOPED_TRACE(goal);
        g.game->onGoalReached.Invoke();
        const Level level = g.game->currentLevel;
        StepUntil(Time::unscaledTime() + 5.1);
        ASSERT_EQ(SpriteName(), "BACKGROUND_" + std::string(LevelName(level)));
        ASSERT_TRUE(backgroundImage->sprite->texture);
        EXPECT_EQ(backgroundImage->sprite->texture->GetImage().At(0, 0).r,
                  static_cast<int>(level) * 30);
        if (goal > 0) {
            EXPECT_TRUE(previous.expired()) << "the picture of the level left behind is let go";
        }
        previous = backgroundImage->sprite->texture;
    }
    // The temporary folder goes when this body ends, so the paths must stop pointing at it first.
    Paths::ResetForTests();
}

}  // namespace
