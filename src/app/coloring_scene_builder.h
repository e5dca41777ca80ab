#pragma once
// The coloring scene "Coloring2.0": the canvas (painting, outline and the input area around
// the page) and its camera, which fits the page, zooms with the wheel and glides back inside
// the margins. It opens the page handed over by the page picker (or the command line's
// --page), else the start page.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene2d/rect.h"

namespace engine {
class Scene;
}

inline constexpr int kColoringSceneIndex = 2;
inline constexpr std::string_view kColoringSceneName = "Coloring2.0";

// Where the scene puts its pieces: the canvas at the origin, the camera in front of it.
struct ColoringLayout {
    static constexpr float kCameraZ = -500.0f;
};

void BuildColoringScene(engine::Scene& scene);

// Frames the page in its area between the tool bar and the paint strip (screen pixels, from
// the coloring screen's layout): before the camera starts, and again, as at start (the whole
// page, centred), whenever the area changes.
namespace Tintwork::Controllers {
class ScreenCameraController;
}
class PageViewFit : public engine::Component {
  public:
    engine::Ref<Tintwork::Controllers::ScreenCameraController> controller;
    void FrameIn(engine::Rect area);

  private:
    engine::Rect framed{-1, -1, -1, -1};
};

struct CommandLine;
// --page NAME: hands the page to the coloring scene's canvas and, when no --scene was given,
// starts there. False, with a message naming every page, for an unknown name.
bool ConfigureColoringStart(CommandLine& commandLine, std::string& error);
