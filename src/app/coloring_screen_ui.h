#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

// The coloring screen's controls around the page: the tool bar on the left (one big icon per
// brush), the colour and pattern palettes on the right that slide in for the tool, three brush
// sizes, undo and redo that grey out, the home button back to the menu and the full-screen
// switch. Every press plays a sound and dips the button.
namespace engine {
class Camera;
class RawImage;
class GameObject;
class Scene;
}  // namespace engine
namespace Tintwork::Controllers {
class CanvasController;
}
class ColoringBrushes;
class Screenshot;
class StartOverDialog;
class ToolBarShift;

struct ColoringScreenUI {
    ToolBarShift* toolBar = nullptr;
    Screenshot* screenshot = nullptr;
    StartOverDialog* startOver = nullptr;
};

// Reference pixels (1920 x 1080 layout) the controls take from each side of the page's view.
struct ColoringScreenInsets {
    static constexpr float kLeft = 170.0f;
    static constexpr float kRight = 230.0f;
    // Screen pixels per reference pixel: the controls' canvas fits the whole 1920 x 1080
    // layout on the screen, so the smaller of the two ratios.
    static float ScreenPixels();
};

ColoringScreenUI BuildColoringScreenUI(engine::Scene& scene,
                                       Tintwork::Controllers::CanvasController* canvas,
                                       engine::Camera* canvasCamera, ColoringBrushes* brushes);

// The picture on the screen's page button (bottom left): the open page's icon, the painting
// when it was painted, read when the screen opens and again on each page switch. While the
// page's work cannot be saved (a full or read-only disk) a small, calm sign sits on the
// button's corner; a parent finds the reason in the log and the run report.
class PageButtonIcon : public engine::Component {
  public:
    engine::Ref<Tintwork::Controllers::CanvasController> canvas;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::GameObject> saveProblemSign;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Shows the icon of the canvas's page (or of the page being opened) now.
    void Refresh();
};
