#include "app/coloring_scene_builder.h"

#include "app/coloring_brush_sounds.h"
#include "app/coloring_brushes.h"
#include "app/coloring_screen_ui.h"
#include "app/coloring_touch_bot.h"
#include "app/command_line.h"
#include "app/game_start.h"
#include "app/page_content.h"
#include "app/scene_kit.h"
#include "app/time_lapse_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/scene2d/camera.h"
#include "engine/services/screen.h"
#include "tintwork/canvas/app_data.h"
#include "tintwork/controllers/canvas_controller.h"
#include "tintwork/controllers/screen_camera_controller.h"

using Tintwork::Controllers::CanvasController;
using Tintwork::Controllers::ScreenCameraController;

void BuildColoringScene(engine::Scene& scene) {
    // The canvas first: its page is active before the camera starts and fits it.
    engine::GameObject* canvasObject = scene.CreateGameObject("TintworkCanvas");
    auto* canvas = canvasObject->AddComponent<CanvasController>();
    canvas->startPageConfig = PageContent::MakeRecord(PageContent::kStartPage);
    canvas->defaultBgColor = engine::Color::White();

    engine::GameObject* rig = scene.CreateGameObject("CanvasCameraRig");
    rig->transform()->SetPosition({0, 0, ColoringLayout::kCameraZ});
    engine::GameObject* cameraObject = scene.CreateGameObject("CanvasCamera", rig->transform());
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 1000.0f;
    // The page and its outline, composed at the camera's scale, are kept between frames: the
    // tool bar, the palettes and the capture's flash over them repaint from a copy, and a
    // stroke composes only where it stamps.
    camera->keepPicture = true;
    auto* controller = cameraObject->AddComponent<ScreenCameraController>();
    controller->canvas = canvas;
    controller->zoomOnMouseScroll = true;
    // A soft lilac around the page, calm next to any page's colours.
    controller->cameraSize.backgroundColor = {0.91f, 0.88f, 0.97f, 1.0f};

    // The page is framed between the tool bar and the paint strip, on any window size.
    auto* fit = cameraObject->AddComponent<PageViewFit>();
    fit->controller = controller;

    scenekit::MakeAudio(scene);
    ColoringBrushes* brushes = AddColoringInput(scene, canvas, cameraObject);
    cameraObject->AddComponent<BrushSounds>()->brushes = brushes;
    BuildColoringScreenUI(scene, canvas, camera, brushes, fit);

    if (GameStart::Autoplay())
        scene.CreateGameObject("ColoringBot")->AddComponent<ColoringTouchBot>();
}

void PageViewFit::FrameIn(engine::Rect area) {
    if (!controller || area == framed) return;
    framed = area;
    auto& offset = controller->cameraSize.viewPortOffset;
    offset.left = area.xMin();
    offset.bottom = area.yMin();
    offset.right = static_cast<float>(engine::Screen::Width()) - area.xMax();
    offset.top = static_cast<float>(engine::Screen::Height()) - area.yMax();
    // As at start: the viewport in the area, the whole page in it, centred (before the camera
    // has started this only stores the insets).
    controller->cameraSize.ForceDisableMove();
    controller->cameraSize.SetupCameraParameters();
}

bool ConfigureColoringStart(CommandLine& commandLine, std::string& error) {
    if (!ConfigureBrushStart(commandLine, error)) return false;
    if ((!commandLine.brush.empty() || !commandLine.color.empty()) && !commandLine.sceneGiven)
        commandLine.app.startScene = std::string(kColoringSceneName);
    if (commandLine.replay && commandLine.page.empty()) {
        error = "joyburrow: --replay needs --page NAME (the page whose time-lapse plays)";
        return false;
    }
    if (commandLine.page.empty()) return true;
    if (!PageContent::IsPage(commandLine.page)) {
        error = "joyburrow: unknown page \"" + commandLine.page +
                "\" (the pages are: " + PageContent::PageNames() + ")";
        return false;
    }
    Tintwork::Canvas::AppData::SelectedPageConfig() = PageContent::MakeRecord(commandLine.page);
    if (commandLine.replay) {
        TimeLapseStart::QuitWhenPlayed() = true;
        commandLine.app.startScene = std::string(kTimeLapseSceneName);
        return true;
    }
    if (!commandLine.sceneGiven) commandLine.app.startScene = std::string(kColoringSceneName);
    return true;
}
