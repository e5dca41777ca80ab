#pragma once
// Size of the window (or of the headless frame), its density and the full-screen switch. The
// Application keeps the size up to date; the platform's window code installs the handler that
// really switches and tells the size and the display's density as they change (any platform
// feeds the same calls). Main thread only.
#include <functional>

namespace engine {

class Screen {
  public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // The screen's density in dots per inch: the run's own figure when one was set
    // (SetDpiOverride, the command line's --dpi), else what the platform read from the display,
    // else kDefaultDpi. Figures outside [kMinDpi, kMaxDpi] are taken as none.
    static constexpr float kDefaultDpi = 150.0f;
    static constexpr float kMinDpi = 30.0f, kMaxDpi = 2000.0f;
    static float Dpi();
    static void SetDisplayDpi(float dpi);   // 0: the display does not say
    static void SetDpiOverride(float dpi);  // 0: none
    // Screen pixels of a length of `millimetres` at the screen's density.
    static float PixelsFor(float millimetres);

    static bool IsFullScreen();
    // Asks the installed handler to switch; the state changes only when it reports success,
    // logged as "Screen: full screen" or "Screen: windowed". Without a handler (headless) the
    // state is just recorded (and logged).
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
