// The wait before play, through the real menu and game scenes: from the speed button to the
// game no frame is a plain colour (the menu's picture slides off the game already there), the
// first unicorn or bat is in sight within 5 s of the tap, and a finger held down during the
// opening steers the character from the moment steering starts, without having to move.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/app_fixture.h"
#include "app/app_main.h"
#include "app/menu_scene.h"
#include "app/scene_catalogue.h"
#include "arcade/game_manager.h"
#include "arcade/player_script.h"
#include "arcade/spawn_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/object_locator.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"

namespace {

class OpeningTest : public apptest::AppFixture {
  protected:
    engine::RenderModule* render = nullptr;

    void AddModules(engine::Application& application) override {
        auto module = std::make_unique<engine::RenderModule>();
        render = module.get();
        AddRunModules(application, true, nullptr, std::move(module));
    }
    void StartMenu() {
        RegisterScenes();
        build = BuildMenuScene;
        StartEngine();
        Step(30);
    }
    void Tap(const char* name) {
        glm::vec2 p{0, 0};
        ASSERT_TRUE(engine::ObjectLocator::Current()->ScreenCentre(name, p)) << name;
        const int id = engine::Input::FreeFingerId();
        engine::Input::InjectTouch(id, p, engine::TouchPhase::Began);
        Step();
        engine::Input::InjectTouch(id, p, engine::TouchPhase::Ended);
        Step();
    }
    // The colours of a 16 x 9 grid over the frame: a plain frame has one or two.
    size_t ColoursSeen() const {
        const engine::Image& frame = render->FrameImage();
        std::set<std::tuple<int, int, int>> colours;
        for (int gy = 0; gy < 9; ++gy)
            for (int gx = 0; gx < 16; ++gx) {
                const engine::Color32 c =
                    frame.At((2 * gx + 1) * frame.width / 32, (2 * gy + 1) * frame.height / 18);
                colours.insert({c.r / 8, c.g / 8, c.b / 8});
            }
        return colours.size();
    }
    // A falling actor whose top has come below the screen's top edge (y 5).
    static bool ActorInSight(const char* tag) {
        bool seen = false;
        engine::SceneManager::ForEachActiveComponent([&](engine::Component* c) {
            engine::GameObject* go = c->gameObject();
            if (go->CompareTag(tag) && go->transform()->Position().y < 5.0f) seen = true;
        });
        return seen;
    }
};

TEST_F(OpeningTest, NoPlainFrameAndTheFirstActorWithinFiveSecondsOfTheSpeedButton) {
    struct Case {
        const char* button;
        const char* actor;
    };
    for (const Case c :
         {Case{"CatchRegularButton", "Unicorn"}, Case{"InvasionFastButton", "Enemy"}}) {
        SCOPED_TRACE(c.button);
        StartMenu();
        Tap("PlayButton");
        Step(60);
        Tap(c.button);
        double inSight = -1;
        for (int frame = 0; frame < 6 * 60 && inSight < 0; ++frame) {
            if (frame < 90) {
                EXPECT_GT(ColoursSeen(), 3u) << "a plain frame " << frame;
            }
            if (ActorInSight(c.actor)) inSight = frame / 60.0;
            Step();
        }
        EXPECT_GE(inSight, 0.0) << "nothing to catch or dodge in 6 s";
        EXPECT_LT(inSight, 5.0);
        RecordProperty(std::string(c.button) + "_seconds", std::to_string(inSight));
        TearDown();
        SetUp();
    }
}

TEST_F(OpeningTest, AFingerHeldThroughTheOpeningSteersAsSoonAsSteeringStarts) {
    StartMenu();
    Tap("PlayButton");
    Step(60);
    Tap("CatchRegularButton");
    Step(30);
    // Near the right edge, where a small hand rests waiting for the game.
    const glm::vec2 finger{0.85f * engine::Screen::Width(), 0.4f * engine::Screen::Height()};
    engine::Input::InjectTouch(7, finger, engine::TouchPhase::Began);
    PlayerScript* player = nullptr;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Step();
        player = GameManager::Instance
                     ? GameManager::Instance->GetPlayer()->GetComponent<PlayerScript>()
                     : nullptr;
        if (player && player->canMove && !player->transitioning) break;
    }
    ASSERT_TRUE(player && player->canMove) << "steering never started";
    const float startX = player->transform()->Position().x;
    Step(10);
    EXPECT_GT(player->transform()->Position().x, startX + 0.5f)
        << "the held finger is not followed";
    engine::Input::InjectTouch(7, finger, engine::TouchPhase::Ended);
    Step();
}

}  // namespace
