/*
 * Builds the scene in code: settings first, then the camera, the event system and an overlay
 * canvas with a title and two buttons. A click passes the button's scene index to
 * GameStart::StartGame.
 */
#include "app/start_screen.h"

#include "app/game_start.h"
#include "app/scene_kit.h"
#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"

void BuildStartScreen(engine::Scene& scene) {
    engine::Log::Info("MainMenu: placeholder scene (the menu is not built yet): two buttons start the games");
    GameStart::EnsureSettings(scene);
    engine::Camera* camera = scenekit::MakeCamera(scene, "Main Camera", {0, 0, -10}, {0.25f, 0.67f, 0.97f, 1});
    camera->gameObject()->tag = "MainCamera";
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    engine::Canvas* canvas = scenekit::MakeOverlayCanvas(scene, "StartCanvas", 0);
    engine::Transform* root = canvas->transform();
    scenekit::MakeLabel("Title", root, "Joyburrow", 120, {0.5f, 1.0f}, {0, -80}, {1400, 180}, engine::Color::White());
    const glm::vec2 size{520, 520};
    struct Choice {
        const char* name;
        const char* picture;
        int scene;
        float x;
    };
    // The x offsets put the centres 680 apart; with buttons 520 wide that leaves a gap of 160
    // between them.
    for (const Choice& c : {Choice{"CatchGameButton", "art/menu/Button_CatchGame.png", kCatchingSceneIndex, -340},
                            Choice{"InvasionGameButton", "art/menu/Button_InvasionGame.png", kInvasionSceneIndex, 340}}) {
        // The index is captured by value, because the click comes long after the loop variable is
        // gone.
        engine::Button* button =
            scenekit::MakeButton(c.name, root, "", engine::Color::White(), {0.5f, 0.5f}, {c.x, -60}, size,
                                 [index = c.scene] { GameStart::StartGame(index); });
        button->GetComponent<engine::UIImage>()->sprite = scenekit::UIPicture(c.picture);
        // The picture keeps its own proportions inside the 520 by 520 button.
        button->GetComponent<engine::UIImage>()->preserveAspect = true;
    }
}
