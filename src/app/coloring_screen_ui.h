#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

// The coloring screen's controls around the page: the tool bar (home, one big icon per brush,
// the page button), the colour and pattern palettes that slide in for the tool, three brush
// sizes, undo and redo that grey out, the capture and the full-screen switch; where they go
// at each window shape is ColoringScreenLayout's. Every press plays a sound and dips the
// button.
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

class PageViewFit;
// `view` frames the page between the controls (see ColoringScreenLayout).
ColoringScreenUI BuildColoringScreenUI(engine::Scene& scene,
                                       Tintwork::Controllers::CanvasController* canvas,
                                       engine::Camera* canvasCamera, ColoringBrushes* brushes,
                                       PageViewFit* view);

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
