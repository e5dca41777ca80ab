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

    // The display's current mode: the window code keeps it up to date; headless it is the
    // configured size until something sets it.
    struct Resolution {
        int width = 0;
        int height = 0;
        bool operator==(const Resolution&) const = default;
    };
    static Resolution CurrentResolution();
    static void SetCurrentResolution(int width, int height);

    // Asks the installed handler for a window of width x height, full screen or not (full
    // screen switches the display to that mode). On success, or without a handler (headless),
    // the size and the full-screen state are recorded and, in full screen, the display's
    // current resolution becomes width x height. Sizes below 1 are refused with
    // "Screen: refused resolution <w> x <h>".
    using ResolutionHandler = std::function<bool(int width, int height, bool fullScreen)>;
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetResolutionHandler(ResolutionHandler handler);
};

}  // namespace engine
