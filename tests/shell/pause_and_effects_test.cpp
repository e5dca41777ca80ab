/*
 * Checks the pause panel and a set of small effects inside a game scene made by BuildGameScene,
 * with the player script and the opening transition switched off so that the tests set things
 * going themselves. The pause tests set real time against game time: StepUntil counts unscaled
 * seconds, which run on while the game is frozen. The effects fixture lets each test add its
 * objects through the extra callback, then runs one frame and empties the sound log, so Plays
 * counts from zero at the first action.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_scene.h"
#include "engine/core/log.h"
#include "engine/scene2d/particle_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_image.h"
#include "shell/firework_sounds.h"
#include "shell/long_click_button.h"
#include "shell/pause_screen.h"
#include "shell/rotating_beams.h"
#include "shell/snap_animation.h"

using namespace engine;

namespace {

int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& c : gametest::PlayedClips()) n += c == clip;
    return n;
}

class PauseScreenTest : public gametest::GameFixture {
  protected:
    gametest::GameScene g;
    PauseScreen* pause = nullptr;
    GameObject* mover = nullptr;
    int ends = 0;

    void StartScene() {
        build = [this](engine::Scene& s) {
            gametest::GameSceneOptions o;
            o.withPlayerScript = false;
            o.beginWithTransition = false;
            g = gametest::BuildGameScene(s, o);
            GameObject* panel = s.CreateGameObject("PausePanel");
            panel->transform()->SetPosition({0, PauseScreen::kHiddenY, 0});
            pause = panel->AddComponent<PauseScreen>();
            g.game->pauseScreen = pause;
            mover = s.CreateGameObject("Mover");
            g.transition->onTransitionEnd.Add([this] { ++ends; });
        };
        StartEngine();
        Step();
    }
    float PanelY() const { return pause->transform()->Position().y; }
};

TEST_F(PauseScreenTest, ThePanelSlidesOnRealTimeWhileEverythingElseIsFrozen) {
    StartScene();
    g.transition->Transition();
    // The transition and this mover are two probes of game time. The mover covers 10 units in 2 s,
    // so it is about halfway when the pause comes 1 s later.
    DOMoveX(mover->transform(), 10.0f, 2.0f).SetEase(Ease::Linear);
    StepUntil(Time::unscaledTime() + 1.0);
    const float moverX = mover->transform()->Position().x;
    g.game->PauseGame();
    StepUntil(Time::unscaledTime() + 0.25);
    EXPECT_LT(PanelY(), PauseScreen::kHiddenY);
    EXPECT_GT(PanelY(), PauseScreen::kShownY);
    StepUntil(Time::unscaledTime() + 0.3);
    EXPECT_NEAR(PanelY(), PauseScreen::kShownY, 1e-4);
    StepUntil(Time::unscaledTime() + 10.0);  // long past the transition's end in real time
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(mover->transform()->Position().x, moverX);

    pause->OnUnpause();
    g.game->UnpauseGame();
    StepUntil(Time::unscaledTime() + 0.55);
    EXPECT_NEAR(PanelY(), PauseScreen::kHiddenY, 1e-4);
    EXPECT_GT(mover->transform()->Position().x, moverX);
    // Game time adds up to 1 s before the pause and 0.55 s plus 3.6 s after it, 5.15 s in all; the
    // frozen stretch of more than 10 s adds nothing, so the transition ends once, here.
    StepUntil(Time::unscaledTime() + 3.6);  // the rest of the 5 s transition
    EXPECT_EQ(ends, 1);
}

TEST_F(PauseScreenTest, TheWayOutSwingsBackFirst) {
    StartScene();
    pause->transform()->SetPosition({0, PauseScreen::kShownY, 0});
    // With game time stopped by hand, any movement of the panel has to come from the unscaled
    // clock.
    Time::SetTimeScale(0);
    pause->OnUnpause();
    StepUntil(Time::unscaledTime() + 0.1);
    EXPECT_LT(PanelY(), PauseScreen::kShownY);  // InBack dips before it rises
    StepUntil(Time::unscaledTime() + 0.45);
    EXPECT_NEAR(PanelY(), PauseScreen::kHiddenY, 1e-4);
}

class EffectsTest : public gametest::GameFixture {
  protected:
    gametest::GameScene g;
    std::function<void(engine::Scene&)> extra;

    void StartScene() {
        build = [this](engine::Scene& s) {
            gametest::GameSceneOptions o;
            o.withPlayerScript = false;
            o.beginWithTransition = false;
            g = gametest::BuildGameScene(s, o);
            if (extra) extra(s);
        };
        StartEngine();
        Step();
        AudioEngine::ClearPlays();
    }
};

TEST_F(EffectsTest, FireworksBangInEveryFrameTheParticleCountDrops) {
    ParticleSystem* ps = nullptr;
    FireworkSounds* bangs = nullptr;
    extra = [&](engine::Scene& s) {
        GameObject* go = s.CreateGameObject("Fireworks");
        ps = go->AddComponent<ParticleSystem>();
        // No automatic emission and a life of 100 s leave Emit and Clear as the causes of a change
        // in the count.
        ps->main.playOnAwake = false;
        ps->emission.enabled = false;
        ps->main.startLifetime = 100;
        bangs = go->AddComponent<FireworkSounds>();
    };
    StartScene();
    EXPECT_EQ(bangs->audioManager.Get(), g.audio);
    ps->Emit(5);
    Step();
    ps->Emit(3);
    Step();
    Step();  // steady
    EXPECT_EQ(Plays("Fireworks"), 0);
    EXPECT_EQ(bangs->currentNumOfParticals, 8);
    // The counts went 0, 5, 8, 8 without a sound; the drop from 8 to 0 gives one bang for the
    // frame, not one for each particle lost.
    ps->Clear();
    Step();
    EXPECT_EQ(Plays("Fireworks"), 1);
    ps->Emit(4);
    Step();
    ps->Clear();
    ps->Emit(1);  // fewer than last frame, though some were born
    Step();
    EXPECT_EQ(Plays("Fireworks"), 2);
}

TEST_F(EffectsTest, FireworksWithoutAParticleEffectSayWhatIsMissing) {
    // Set up before the scene starts so that a message logged during the start is caught too.
    LogCapture log;
    extra = [&](engine::Scene& s) {
        s.CreateGameObject("Fireworks")->AddComponent<FireworkSounds>();
    };
    StartScene();
    Step(3);
    EXPECT_TRUE(log.Contains("Missing Particals"));
    EXPECT_EQ(Plays("Fireworks"), 0);
}

TEST_F(EffectsTest, TheFlashClicksGrowsHoldsAndFadesOverTwoSeconds) {
    snapAnimation* snap = nullptr;
    UIImage* image = nullptr;
    extra = [&](engine::Scene& s) {
        GameObject* flash = s.CreateGameObject("Flash");
        flash->transform()->SetLocalScale({0, 0, 0});
        image = flash->AddComponent<UIImage>();
        image->color.a = 0;
        snap = s.CreateGameObject("Snap")->AddComponent<snapAnimation>();
        snap->flashGFX = flash->transform();
    };
    StartScene();
    Transform* flash = snap->flashGFX.Get();
    const double t0 = Time::time();
    snap->Snap();
    EXPECT_EQ(Plays("CameraClick"), 1);
    Step();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // The marks are in game time but StepUntil takes unscaled time, so the game time still to go
    // is added to the unscaled clock. The flash is full size by 0.55 s, still holds at 1.45 s, is
    // shrinking and fading at 1.75 s and is gone by 2.05 s.
    StepUntil(Time::unscaledTime() + (t0 + 0.55 - Time::time()));
    EXPECT_NEAR(flash->LocalScale().x, 3.5f, 1e-4);
    StepUntil(Time::unscaledTime() + (t0 + 1.45 - Time::time()));
    EXPECT_NEAR(flash->LocalScale().x, 3.5f, 1e-4);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    StepUntil(Time::unscaledTime() + (t0 + 1.75 - Time::time()));
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 1.0f);
    EXPECT_LT(flash->LocalScale().x, 3.5f);
    StepUntil(Time::unscaledTime() + (t0 + 2.05 - Time::time()));
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4);
    EXPECT_NEAR(flash->LocalScale().x, 0.0f, 1e-4);
}

TEST_F(EffectsTest, AHoldFillsTheIndicatorAndClicksOnceWhenLongEnough) {
    LongClickButton* button = nullptr;
    UIImage* fill = nullptr;
    extra = [&](engine::Scene& s) {
        GameObject* go = s.CreateGameObject("Hold");
        button = go->AddComponent<LongClickButton>();
        button->holdTime = 2;
        fill = s.CreateGameObject("Fill")->AddComponent<UIImage>();
        fill->fillAmount = 0;
        button->fillImage = fill;
    };
    StartScene();
    int clicks = 0;
    button->clickEvent.Add([&] { ++clicks; });
    PointerEventData data;
    button->OnPointerDown(data);
    StepUntil(Time::unscaledTime() + 1.0);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
    // Lifting early resets; the next press starts from nothing.
    button->OnPointerUp(data);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(button->pointerDownTimer, 0.0f);
    // The loop below also ends at 3 s on the timer, so a click that does not come fails the test
    // and does not hang it.
    button->OnPointerDown(data);
    while (clicks == 0 && button->pointerDownTimer < 3) Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    // The click itself clears pointerDown although the finger was not lifted; that keeps the next
    // 3 s, longer than holdTime, from clicking again.
    EXPECT_FALSE(button->pointerDown);
    StepUntil(Time::unscaledTime() + 3.0);  // still holding, but a new press is needed
    EXPECT_EQ(clicks, 1);
}

// fillImage stays unset here: the indicator is optional, and 0.6 s is past the 0.5 s hold.
TEST_F(EffectsTest, AHoldButtonWithoutAFillImageStillClicks) {
    LongClickButton* button = nullptr;
    extra = [&](engine::Scene& s) {
        button = s.CreateGameObject("Hold")->AddComponent<LongClickButton>();
        button->holdTime = 0.5f;
    };
    StartScene();
    int clicks = 0;
    button->clickEvent.Add([&] { ++clicks; });
    PointerEventData data;
    button->OnPointerDown(data);
    StepUntil(Time::unscaledTime() + 0.6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EffectsTest, BeamsTurnOnAndOnAtTheirSpeed) {
    RotatingBeams* beams = nullptr;
    extra = [&](engine::Scene& s) {
        beams = s.CreateGameObject("Beams")->AddComponent<RotatingBeams>();
        beams->rotSpeed = 100;
    };
    StartScene();
    // Sample the z angle each frame and add up the turn.
    float turned = 0, last = beams->transform()->LocalEulerAngles().z;
    const double t0 = Time::time();
    while (Time::time() - t0 < 4.0) {
        Step();
        float z = beams->transform()->LocalEulerAngles().z;
        // Brings the step into -180 to 180, so passing from 359 to 1 counts as 2 and not -358.
        // This holds while a frame turns the beams by less than half a circle.
        float d = std::remainder(z - last, 360.0f);
        turned += d;
        last = z;
    }
    // 100 degrees a second for 4 s makes 400; the slack of about 3.3 is two frames' turn at 60
    // frames a second, as the loop stops on the first frame at or past 4 s.
    EXPECT_NEAR(turned, 400.0f, 100.0f / 60.0f * 2);
}

}  // namespace
