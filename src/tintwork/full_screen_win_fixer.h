#pragma once
// Keeps a full-screen app at its own size: when the display's mode has drifted from the
// screen's size (another program changed it, the display woke up in its own mode), the mode is
// set back to the screen's width and height, still full screen. Windowed, nothing is done.
#include "engine/core/component.h"
#include "engine/services/screen.h"

namespace Tintwork {

class FullScreenWinFixer : public engine::Component {
  public:
    void Update() override {
        if (!engine::Screen::IsFullScreen()) return;
        const engine::Screen::Resolution display = engine::Screen::CurrentResolution();
        if (engine::Screen::Width() != display.width || engine::Screen::Height() != display.height)
            engine::Screen::SetResolution(engine::Screen::Width(), engine::Screen::Height(), true);
    }
};

}  // namespace Tintwork
