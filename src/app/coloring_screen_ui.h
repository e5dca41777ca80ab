#pragma once
// The coloring screen's controls around the page: the tool bar on the left (one big icon per
// brush), the colour and pattern palettes on the right that slide in for the tool, three brush
// sizes, undo and redo that grey out, the home button back to the menu and the full-screen
// switch. Every press plays a sound and dips the button.
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine
namespace Tintwork::Controllers {
class CanvasController;
}
class ColoringBrushes;
class Screenshot;
class ToolBarShift;

struct ColoringScreenUI {
    ToolBarShift* toolBar = nullptr;
    Screenshot* screenshot = nullptr;
};

// Reference pixels (1920 x 1080 layout) the controls take from each side of the page's view.
struct ColoringScreenInsets {
    static constexpr float kLeft = 170.0f;
    static constexpr float kRight = 230.0f;
    // Screen pixels per reference pixel: the controls' canvas fits the whole 1920 x 1080
    // layout on the screen, so the smaller of the two ratios.
    static float ScreenPixels();
};

ColoringScreenUI BuildColoringScreenUI(engine::Scene& scene, Tintwork::Controllers::CanvasController* canvas,
                                       engine::Camera* canvasCamera, ColoringBrushes* brushes);
