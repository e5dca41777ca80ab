/*
 * Drives the shell's menu components in small hand-built scenes and checks positions, colours,
 * stored preferences and played sounds at set times. Each fixture gives the engine a build
 * callback that creates the objects and keeps raw pointers to them, so those pointers are usable
 * once its start method has run. The tests then call the components directly and move time on with
 * Step, which counts frames, or StepUntil, which takes a point on the unscaled clock and not a
 * duration. Preferences and the remembered scene live outside the scene, so a test sets them
 * before its start method.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/memory_between_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/scene.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/particle_system.h"
#include "engine/services/web_browser.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "presentation/game_fixture.h"
#include "shell/audio_manager.h"
#include "shell/baby_sis_popup.h"
#include "shell/baby_sister_unlock.h"
#include "shell/menu_scene_manager.h"
#include "shell/press_feedback.h"
#include "shell/speed_select_panel.h"
#include "shell/unicorn_select.h"

using namespace engine;

namespace {

const Color kMenu{0.6f, 0.8f, 0.9f, 1};
const Color kGame{0.2f, 0.6f, 1.0f, 1};
const Color kSky{1.0f, 0.8f, 0.8f, 1};
constexpr float kDelay = 0.8f;
constexpr float kTargetY = -9.0f;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f;
}

// A menu scene with the manager, its camera and the two layers resting at y 2 (x and z set
// apart, so that a slide shows it keeps them), and game scenes 1 and 4 to load.
class MenuTest : public gametest::GameFixture {
  protected:
    MenuSceneManager* menu = nullptr;
    Camera* camera = nullptr;
    GameObject* env = nullptr;
    GameObject* buttons = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        // The remembered scene name is static and outlives an engine restart; left in place, it
        // could make the next menu slide in when a test expects it at rest.
        MemoryBetweenScenes::prevScene().clear();
        Report::Clear();
    }

    void StartMenu() {
        for (int index : {1, 4})
            SceneManager::Register(index, index == 1 ? "GameMode" : "InvasionMode",
                                   [](engine::Scene& s) { s.CreateGameObject("GameThing"); });
        build = [this](engine::Scene& s) {
            camera = s.CreateGameObject("Camera")->AddComponent<Camera>();
            camera->backgroundColor = Color(0, 0, 0, 1);
            env = s.CreateGameObject("Env");
            // The manager is given no resting height: the 2 that the layers return to after a
            // slide has to come from their position here.
            env->transform()->SetPosition({1, 2, 3});
            buttons = s.CreateGameObject("Buttons");
            buttons->transform()->SetPosition({-1, 2, 4});
            menu = s.CreateGameObject("Menu")->AddComponent<MenuSceneManager>();
            menu->mainCamera = camera;
            menu->canvasEnv = env;
            menu->canvasMenu = buttons;
            menu->menuColor = kMenu;
            menu->gameColor = kGame;
            menu->cameraTargetY = kTargetY;
            menu->menuDelay = kDelay;
        };
        StartEngine("MainMenu");
        Step();
    }
    float EnvY() const { return env->transform()->Position().y; }
    float ButtonsY() const { return buttons->transform()->Position().y; }
    std::string ActiveScene() const { return SceneManager::GetActiveScene()->name(); }
};

// Coming from a game slides the layers up and counts one slide; an empty name or MainMenu itself
// leaves them at rest.
TEST_F(MenuTest, TheMenuStartsInPlaceUnlessItComesBackFromAnotherScene) {
    struct Case {
        const char* prevScene;
        bool slides;
    };
    for (const Case c : {Case{"", false}, Case{"MainMenu", false}, Case{"CatchingGame", true}}) {
        SCOPED_TRACE(c.prevScene);
        // Both values go in after SetUp, which clears the name, and before StartMenu, whose first
        // frame already puts the layers in place or out of view.
        MemoryBetweenScenes::prevScene() = c.prevScene;
        MemoryBetweenScenes::GameSkyColor() = kSky;
        StartMenu();
        if (!c.slides) {
            EXPECT_TRUE(Near(camera->backgroundColor, kMenu));
            EXPECT_FLOAT_EQ(EnvY(), 2.0f);
            EXPECT_EQ(Report::Number("menuSlideIns"), 0);
        } else {
            // Out of view on the game's sky; x and z stay.
            EXPECT_FLOAT_EQ(EnvY(), kTargetY);
            EXPECT_FLOAT_EQ(ButtonsY(), kTargetY);
            EXPECT_FLOAT_EQ(env->transform()->Position().x, 1.0f);
            EXPECT_FLOAT_EQ(buttons->transform()->Position().z, 4.0f);
            EXPECT_FALSE(Near(camera->backgroundColor, kMenu));
            // The colour fades over half the delay while the layers wait, then they slide.
            StepUntil(0.5 * kDelay + 0.02);
            EXPECT_TRUE(Near(camera->backgroundColor, kMenu));
            EXPECT_NEAR(EnvY(), kTargetY,
                        1.2f);  // just starting (the default ease is quick off the mark)
            // The slide runs from 0.4 s to 1.2 s: at 0.8 s the layers have left -9 by more than
            // one unit but are still short of 2, and at 1.25 s both rest at 2.
            StepUntil(1.0 * kDelay);
            EXPECT_GT(EnvY(), kTargetY + 1);
            EXPECT_LT(ButtonsY(), 2.0f);
            StepUntil(1.5 * kDelay + 0.05);
            EXPECT_FLOAT_EQ(EnvY(), 2.0f);
            EXPECT_FLOAT_EQ(ButtonsY(), 2.0f);
            EXPECT_EQ(Report::Number("menuSlideIns"), 1);
        }
        EXPECT_EQ(gametest::PlayedClips().empty(),
                  true);  // no audio manager in this scene: no sound, no crash
        // Starts the next case from a fresh fixture. The order matters: the last SetUp is the one
        // that gtest's own TearDown closes after the body.
        TearDown();
        SetUp();
    }
}

// A mode press loads its game at once: the menu's picture goes over with it (the game's
// curtain slides it away), so no plain sky is left to wait on between the two.
TEST_F(MenuTest, ModeStartsStoreTheKindKeepTheMenusPictureAndLoadAtOnce) {
    struct Case {
        bool invasion;
        const char* scene;
    };
    for (const Case c : {Case{false, "GameMode"}, Case{true, "InvasionMode"}}) {
        SCOPED_TRACE(c.scene);
        StartMenu();
        if (c.invasion)
            menu->StartInvasionMode(1);
        else
            menu->StartGameMode(0);
        // Read before any frame has run, so the kind has to be stored inside the call itself,
        // ready for the scene that loads next.
        EXPECT_EQ(PlayerPrefs::GetInt("Difficulty"), c.invasion ? 1 : 0);
        // One frame is all the load may take; a route through the slide-out would need 1.2 s and
        // fail here.
        Step();
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(MemoryBetweenScenes::prevScene(), "MainMenu");
        TearDown();
        SetUp();
    }
}

TEST_F(MenuTest, OnlyTheFirstModePressCounts) {
    StartMenu();
    menu->StartGameMode(0);
    menu->StartInvasionMode(1);  // a second finger in the same frame
    EXPECT_EQ(PlayerPrefs::GetInt("Difficulty"), 0);
    Step();
    EXPECT_EQ(ActiveScene(), "GameMode");
    // A refused press must not act late either: 2 s is longer than the 1.2 s that a slide-out
    // takes to load.
    StepUntil(2.0);
    EXPECT_EQ(ActiveScene(), "GameMode");
}

// The page picker opens the old way: the layers slide out, the sky turns, then it loads.
TEST_F(MenuTest, TheSlideOutLoadsAfterOneAndAHalfDelays) {
    StartMenu();
    const double pressed = Time::unscaledTime();
    menu->StartSequence(menu->SlideOutAndLoad(1));
    StepUntil(pressed + 0.2);
    EXPECT_LT(EnvY(), 2.0f);
    // At 0.75 s the sky still has the menu's colour, so the layers move first and the sky's turn
    // falls in the last 0.4 s or so before the load.
    StepUntil(pressed + kDelay - 0.05);
    EXPECT_TRUE(Near(camera->backgroundColor, kMenu));
    StepUntil(pressed + 1.5 * kDelay - 0.05);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    StepUntil(pressed + 1.5 * kDelay + 0.05);
    EXPECT_EQ(ActiveScene(), "GameMode");
}

// Calls the link with no address, a javascript: address and an https one; the last alone may reach
// the browser and the report.
TEST_F(MenuTest, TheChannelLinkOpensTheConfiguredAddressOnly) {
    WebBrowser::SetHeadless(true);
    WebBrowser::ClearOpenedUrls();
    StartMenu();
    menu->ChannelLink();  // nothing configured: a warning, nothing opened
    menu->channelUrl = "javascript:alert(1)";
    menu->ChannelLink();
    menu->channelUrl = "https://channel.example/videos";
    menu->ChannelLink();
    EXPECT_EQ(WebBrowser::OpenedUrls(), std::vector<std::string>{"https://channel.example/videos"});
    EXPECT_EQ(std::get<std::vector<std::string>>(*Report::Find("urlsOpened")),
              std::vector<std::string>{"https://channel.example/videos"});
    WebBrowser::ClearOpenedUrls();
}

// --- selection ---

class SelectionTest : public gametest::GameFixture {
  protected:
    UnicornSelect* select = nullptr;
    CanvasGroup* group = nullptr;
    SpeedSelectPanel* speed = nullptr;
    // These lists are the test's own copies, in creation order, so an index still finds its object
    // after a test shortens the component's list. StartPanels appends without clearing, so it is
    // meant to run once per test.
    std::vector<RectTransform*> options;
    std::vector<GameObject*> choices;

    void SetUp() override {
        GameFixture::SetUp();
        Report::Clear();
    }
    void StartPanels() {
        build = [this](engine::Scene& s) {
            s.CreateGameObject("Memory")->AddComponent<MemoryBetweenScenes>();
            GameObject* panel = s.CreateGameObject("Panel");
            group = panel->AddComponent<CanvasGroup>();
            group->alpha = 0;
            group->interactable = false;
            group->blocksRaycasts = false;
            select = panel->AddComponent<UnicornSelect>();
            for (int i = 0; i < 5; ++i) {
                GameObject* b = s.CreateGameObject("Choice" + std::to_string(i));
                b->transform()->SetLocalScale({0, 0, 1});
                choices.push_back(b);
                select->unicornButtons.push_back(b);
            }
            speed = s.CreateGameObject("Speed")->AddComponent<SpeedSelectPanel>();
            speed->optionsButtons.clear();
            for (int i = 0; i < 4; ++i) {
                RectTransform* r = CreateUIObject("Option" + std::to_string(i));
                // A size of zero is how the speed panel tells a hidden option from a shown one;
                // with the first two at zero, RevealButtons grows them.
                r->SetSizeDelta({0, 0});
                options.push_back(r);
                speed->optionsButtons.push_back(r);
            }
        };
        StartEngine();
        Step();
    }
    float Scale(int i) const { return choices[i]->transform()->LocalScale().x; }
};

// TransitionOut is a toggle despite its name. Showing sets the input flags at once, fades for
// about 1 s and then grows the choices in turn; hiding runs the reverse, choices first and fade
// second, with the flags dropped at the end.
TEST_F(SelectionTest, ThePanelShowsFadingInThenPopsEachChoiceInOrderAndHidesTheOtherWay) {
    StartPanels();
    select->TransitionOut();
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    StepUntil(Time::unscaledTime() + 1.0 + 0.1);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-4);
    EXPECT_GT(Scale(0), 0.0f);
    EXPECT_EQ(Scale(1), 0.0f);  // one after another
    StepUntil(Time::unscaledTime() + 1.0);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Scale(i), 1.0f) << i;

    select->TransitionOut();
    // Five choices at 0.1 s each need 0.5 s to shrink; the extra 0.02 s allows for the frame on
    // which the last one ends.
    StepUntil(Time::unscaledTime() + 5 * 0.1 + 0.02);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Scale(i), 0.0f) << i;
    EXPECT_TRUE(group->interactable);  // until the fade has run
    StepUntil(Time::unscaledTime() + 1.05);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(SelectionTest, ATogglePressedWhileThePanelFadesInHidesItAgain) {
    StartPanels();
    select->TransitionOut();
    StepUntil(Time::unscaledTime() + 0.4);
    // Asserted, not just expected: if the fade were over or not yet begun, the second press would
    // test another case.
    ASSERT_GT(group->alpha, 0.0f);
    ASSERT_LT(group->alpha, 1.0f);
    select->TransitionOut();
    // Showing takes about 2.1 s and hiding about 1.6 s, so 4 s is enough even if the two run one
    // after the other.
    StepUntil(Time::unscaledTime() + 4.0);
    // Both sequences have ended; the later one chose to hide.
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
}

// SetAsZimmi leaves a null selection, which the name check must answer with false and which the
// report shows as none.
TEST_F(SelectionTest, ChoosingAndThenTheMainCharacterLeavesNoSetChosen) {
    StartPanels();
    auto tavro = AnimatorOverrideController::Create(nullptr, "Tavro");
    select->SelectUnicorn(tavro);
    EXPECT_EQ(MemoryBetweenScenes::Instance->SelectedUnicornName(), "Tavro");
    EXPECT_EQ(std::get<std::string>(*Report::Find("selectedCharacter")), "Tavro");
    select->SetAsZimmi();
    EXPECT_EQ(MemoryBetweenScenes::Instance->selectedUnicorn, nullptr);
    EXPECT_FALSE(MemoryBetweenScenes::Instance->SelectedUnicornNameContains("Tavro"));
    EXPECT_EQ(std::get<std::string>(*Report::Find("selectedCharacter")), "none");
}

// A reveal lasts about half a second and holds animPlaying meanwhile; the next call, made once the
// options have size, shrinks them back to zero.
TEST_F(SelectionTest, TheSpeedOptionsGrowToTheirSizesAndShrinkBackRefusingCallsMeanwhile) {
    StartPanels();
    speed->RevealButtons();
    EXPECT_TRUE(speed->animPlaying);
    StepUntil(Time::unscaledTime() + 0.25);
    const glm::vec2 halfway = options[3]->sizeDelta();
    speed->RevealButtons();  // refused: the resize runs on
    StepUntil(Time::unscaledTime() + 0.3);
    // By 0.55 s after the first call the resize is over. Had the call at 0.25 s been accepted, its
    // own resize would still be running and animPlaying would be true.
    EXPECT_GT(options[3]->sizeDelta().x, halfway.x * 0.9f);
    EXPECT_FALSE(speed->animPlaying);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(options[i]->sizeDelta(), SpeedSelectPanel::kRevealSizes[i]) << i;

    speed->RevealButtons();
    StepUntil(Time::unscaledTime() + 0.55);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(options[i]->sizeDelta(), glm::vec2(0, 0)) << i;
}

// Revealing needs both of the first two options at zero. Here option 0 is 270 by 170 and option 1
// is zero, so every option is sent to zero, option 2 included.
TEST_F(SelectionTest, OnlyOneOfTheFirstTwoAtZeroSizeMeansHideAll) {
    StartPanels();
    options[0]->SetSizeDelta({270, 170});
    options[2]->SetSizeDelta({300, 190});
    speed->RevealButtons();
    speed->RevealButtons();  // refused while resizing
    StepUntil(Time::unscaledTime() + 0.55);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(options[i]->sizeDelta(), glm::vec2(0, 0)) << i;
    EXPECT_FALSE(speed->animPlaying);
}

// animPlaying has to be released with fewer than the usual four options; if it stuck, later calls
// to RevealButtons would be refused.
TEST_F(SelectionTest, ThePlaceholderPanelWithTwoButtonsNeverStaysBusy) {
    StartPanels();
    speed->optionsButtons.resize(2);
    speed->RevealButtons();
    StepUntil(Time::unscaledTime() + 0.55);
    EXPECT_FALSE(speed->animPlaying);
    EXPECT_EQ(options[1]->sizeDelta(), SpeedSelectPanel::kRevealSizes[1]);
}

// --- the unlockable character ---

class UnlockTest : public gametest::GameFixture {
  protected:
    BabySisterUnlock* unlock = nullptr;
    UIImage* background = nullptr;
    GameObject* box = nullptr;
    ParticleSystem* confetti = nullptr;
    BabySisPopup* popup = nullptr;
    GameObject* popupBox = nullptr;
    std::shared_ptr<Sprite> hint = std::make_shared<Sprite>(),
                            unlocked = std::make_shared<Sprite>();

    void StartMenu() {
        build = [this](engine::Scene& s) {
            GameObject* notice = CreateUIObject("Notice")->gameObject();
            background = notice->AddComponent<UIImage>();
            background->color.a = 0;
            box = s.CreateGameObject("Box");
            box->transform()->SetLocalScale({0, 0, 1});
            confetti = s.CreateGameObject("Confetti")->AddComponent<ParticleSystem>();
            unlock = notice->AddComponent<BabySisterUnlock>();
            unlock->container = box;
            unlock->confetti = confetti;

            GameObject* p = CreateUIObject("Popup")->gameObject();
            p->AddComponent<UIImage>()->color.a = 0;
            popupBox = CreateUIObject("PopupBox")->gameObject();
            popupBox->AddComponent<UIImage>()->sprite = hint;
            popupBox->transform()->SetLocalScale({0, 0, 1});
            popup = p->AddComponent<BabySisPopup>();
            popup->container = popupBox;
            popup->sprite = unlocked;
            p->SetActive(false);
        };
        StartEngine();
        Step();
    }
    // A new run on the same preference folder.
    void Restart() {
        // Unlike the TearDown and SetUp of the loops, this keeps the stored preferences. Load has
        // to come before StartMenu, because the unlock component acts on its keys during the
        // menu's start.
        StopEngine();
        GameFixture::SetUp();
        PlayerPrefs::Load();
        StartMenu();
    }
    float BoxScale() const { return box->transform()->LocalScale().x; }
};

// The notice shows when BabySisTrigger is exactly 1 and BabyUnlocked is still 0. A missing
// trigger, 0 and 2 show nothing, and neither does 1 with BabyUnlocked already 1.
TEST_F(UnlockTest, TheCelebrationShowsOnlyAtTheFirstMenuStartAfterEarning) {
    struct Case {
        bool hasTrigger;
        int trigger, unlocked;
        bool shows;
    };
    for (const Case c : {Case{false, 0, 0, false}, Case{true, 0, 0, false}, Case{true, 2, 0, false},
                         Case{true, 1, 1, false}, Case{true, 1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.trigger << "/" << c.unlocked);
        PlayerPrefs::DeleteAll();
        if (c.hasTrigger) PlayerPrefs::SetInt("BabySisTrigger", c.trigger);
        PlayerPrefs::SetInt("BabyUnlocked", c.unlocked);
        StartMenu();
        // BabyUnlocked is set by the menu's start, about a second before anything is visible, so
        // leaving early still counts as shown.
        EXPECT_EQ(PlayerPrefs::GetInt("BabyUnlocked"), c.shows ? 1 : c.unlocked);  // at once
        // The notice waits about 1 s. At 0.95 s the box is zero in every case; where it is due, it
        // is past half size at 1.3 s and full by 1.6 s, with the confetti playing.
        StepUntil(0.95);
        EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
        EXPECT_FALSE(background->raycastTarget) << "touches reach the menu until the notice shows";
        StepUntil(1.3);
        EXPECT_EQ(BoxScale() > 0.5f, c.shows);
        EXPECT_EQ(background->raycastTarget, c.shows);
        StepUntil(1.6);
        EXPECT_EQ(confetti->isPlaying(), c.shows);
        if (c.shows) {
            EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
            EXPECT_NEAR(background->color.a, 0.5f, 1e-4);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(UnlockTest, NeverAgainOnceShownEvenWhenLeftEarlyAndAgainAfterDebugUnlock) {
    PlayerPrefs::SetInt("BabySisTrigger", 1);
    StartMenu();
    Step(10);  // leaves before the notice shows
    Restart();
    StepUntil(2.0);
    EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
    // This has to put BabyUnlocked back as well as set the trigger; with 1 left in both, the
    // restart would show nothing, as in the 1/1 case above.
    unlock->DebugUnlock();
    EXPECT_EQ(PlayerPrefs::GetInt("BabySisTrigger"), 1);
    Restart();
    StepUntil(2.0);
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);

    PlayerPrefs::SetInt("Confetti", 3);
    unlock->DebugClear();
    EXPECT_EQ(PlayerPrefs::GetInt("BabySisTrigger"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BabyUnlocked"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Confetti"));
}

// Closing is not instant: the confetti stops emitting within the call, while the box and
// background take about half a second and animating stays set meanwhile.
TEST_F(UnlockTest, ClosingTheNoticeShrinksItStopsTheConfettiAndLetsTouchesThrough) {
    PlayerPrefs::SetInt("BabySisTrigger", 1);
    StartMenu();
    StepUntil(2.0);
    unlock->ResetNotification();
    EXPECT_TRUE(unlock->animating);
    EXPECT_FALSE(confetti->isEmitting());
    unlock->ResetNotification();  // ignored while closing
    StepUntil(2.55);
    EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
    EXPECT_FLOAT_EQ(background->color.a, 0.0f);
    EXPECT_FALSE(unlock->animating);
    EXPECT_FALSE(background->raycastTarget);
    // The notice's object stays active after closing, unlike the popup, which switches itself off.
    EXPECT_TRUE(background->gameObject()->activeSelf());
}

TEST_F(UnlockTest, ThePopupShowsTheHintUntilEarnedAndTheUnlockedPictureAfter) {
    for (int trigger : {0, 1, 0}) {
        SCOPED_TRACE(trigger);
        PlayerPrefs::SetInt("BabySisTrigger", trigger);
        StartMenu();
        popup->gameObject()->SetActive(true);
        // No frame has run since activation, so the picture is chosen inside SetActive and is
        // right well before the box grows at about 1 s.
        EXPECT_EQ(popupBox->GetComponent<UIImage>()->sprite, trigger == 1 ? unlocked : hint);
        StepUntil(0.95);
        EXPECT_FLOAT_EQ(popupBox->transform()->LocalScale().x, 0.0f);
        StepUntil(1.6);
        EXPECT_FLOAT_EQ(popupBox->transform()->LocalScale().x, 1.0f);
        TearDown();
        SetUp();
    }
}

// The second close lands 0.2 s into the first. The popup must still finish on time, switch itself
// off and clear animating, or a later showing could not be closed.
TEST_F(UnlockTest, ClosingThePopupTwiceQuicklyClosesItOnceAndItReArms) {
    StartMenu();
    GameObject* p = popup->gameObject();
    p->SetActive(true);
    StepUntil(1.6);
    popup->ResetNotification();
    StepUntil(Time::unscaledTime() + 0.2);
    popup->ResetNotification();  // ignored
    StepUntil(Time::unscaledTime() + 0.35);
    EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(popup->animating);
    p->SetActive(true);
    StepUntil(Time::unscaledTime() + 1.6);
    EXPECT_FLOAT_EQ(popupBox->transform()->LocalScale().x, 1.0f);
    StepUntil(Time::unscaledTime() + 1.0);
    EXPECT_TRUE(p->activeSelf());  // the earlier close does not reach into the new showing
}

// --- the press answer of every menu button ---

class PressFeedbackTest : public gametest::GameFixture {
  protected:
    PressFeedback* feedback = nullptr;
    Button* button = nullptr;
    RectTransform* rect = nullptr;

    void StartButton() {
        build = [this](engine::Scene& s) {
            auto* audio = s.CreateGameObject("Audio")->AddComponent<AudioManager>();
            // The sound is called ButtonTap, but the log of played clips lists the clip's own
            // name, tap.
            Sound tap;
            tap.name = "ButtonTap";
            tap.clips.push_back(gametest::Clip("tap"));
            audio->sounds.push_back(tap);
            rect = CreateUIObject("Button");
            rect->SetAnchoredPosition({100, 50});
            rect->gameObject()->AddComponent<UIImage>();
            button = rect->gameObject()->AddComponent<Button>();
            feedback = rect->gameObject()->AddComponent<PressFeedback>();
        };
        StartEngine();
        Step();
    }
};

TEST_F(PressFeedbackTest, AFingerDownSoundsAndDipsTheButtonAndLiftingSpringsItBack) {
    StartButton();
    PointerEventData data;
    for (int press = 0; press < 3; ++press) {  // repeated presses never drift
        feedback->OnPointerDown(data);
        StepUntil(Time::unscaledTime() + 0.1);
        // Each dip is measured from the fixed 50, not from the last position, so an error left by
        // one press would add up and fail in a later one.
        EXPECT_NEAR(rect->anchoredPosition().y, 50 - feedback->depth, 1e-3);
        feedback->OnPointerUp(data);
        StepUntil(Time::unscaledTime() + 0.3);
        EXPECT_NEAR(rect->anchoredPosition().y, 50, 1e-3);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100);
    }
    EXPECT_EQ(gametest::PlayedClips(), (std::vector<std::string>{"tap", "tap", "tap"}));

    button->interactable = false;  // a control that cannot be used does not answer
    feedback->OnPointerDown(data);
    Step(10);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50);
    EXPECT_EQ(gametest::PlayedClips().size(), 3u);
}

}  // namespace
