#pragma once
// Size of the window (or of the headless frame) and the full-screen switch. The Application
// keeps the size up to date; the window code installs the handler that really switches.
// Main thread only.
#include <functional>

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    static bool IsFullScreen();
    // Asks the installed handler to switch; the state changes only when it reports success.
    // Without a handler (headless) the state is just recorded.
    static void SetFullScreen(bool fullScreen);

    // Returns whether the switch took effect. Empty removes the handler.
    using FullScreenHandler = std::function<bool(bool fullScreen)>;
    static void SetFullScreenHandler(FullScreenHandler handler);
};

}  // namespace engine
