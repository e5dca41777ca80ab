#pragma once
// The window: shows the RenderModule's finished frame (frame step 7, Present) by copying it
// into SDL's window surface, the cheapest way SDL offers to show a picture drawn on the CPU
// (no GPU texture upload, no GL context). Only the rectangles the frame renderer drew again
// are copied and presented; a frame it left as it was is neither copied nor presented. Present
// then waits for the display's next refresh, so the loop runs
// at the display's rate (60 Hz when the display does not say); once the frame has held still
// for half a second the loop runs at a third of that rate until the frame changes, and any
// event wakes it at once. Resizable; full screen when the
// application is configured so or engine::Screen is asked to switch. The frame (and
// engine::Screen) always has the window's real size, as the window system tells it: on X11 its
// own configure events, not SDL's figure, which after a switch to full screen with no window
// manager to carry it out is the display's size while the window stays small. The display's
// density goes to engine::Screen when the window opens and when it moves to another display.
// A window destroyed under the app, or the display connection lost, is a quit (exit code 0),
// logged as "Window: the window was closed by the window system; quitting" or "Window: the
// display connection was lost; quitting". Headless runs open nothing.
// When the window cannot be made, "Window: could not open (<SDL error>)" is logged and the
// application is asked to quit with exit code 1. The configured app id becomes the window's
// class and the configured icon (a PNG of the data folder) its icon; an icon that cannot be read
// is a warning, "Window: no icon (<why>)". It is handed the application (its window settings,
// and to quit) and the render module whose frames it shows.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/engine_module.h"
#include "engine/platform/sdl/x11_window_watch.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Application;
class RenderModule;

// The loop's pace after each presented frame: every refresh period while the frame changes;
// once it has held still for kStillAfterFrames frames, kStillPeriods periods a frame, until
// the next frame that differs brings the full rate back at once.
class FramePacer {
  public:
    static constexpr int kStillAfterFrames = 30;  // half a second at 60 Hz
    static constexpr int kStillPeriods = 3;

    void Presented(bool changed) { unchangedFrames = changed ? 0 : unchangedFrames + 1; }
    bool Still() const { return unchangedFrames >= kStillAfterFrames; }
    template <typename Duration>
    Duration Period(Duration refreshPeriod) const {
        return Still() ? refreshPeriod * kStillPeriods : refreshPeriod;
    }

  private:
    int unchangedFrames = 0;
};

class WindowModule : public EngineModule {
  public:
    static constexpr const char* kTitle = "Joyburrow";

    WindowModule(Application& app, RenderModule& frames);
    ~WindowModule() override;

    std::vector<Use> Uses() const override;
    void Startup() override;
    void HandleEvent(const PlatformEvent& event) override;
    void PollEvents() override;
    void Present() override;
    void Shutdown() override;

    bool IsOpen() const { return window != nullptr; }
    SDL_Window* Window() const { return window; }
    // Frames copied to the window so far (an unchanged frame is not copied again).
    int64_t PresentedFrames() const { return presentedFrames; }
    // Whether the loop runs at the slower pace of a still screen.
    bool Still() const { return pacer.Still(); }

  private:
    void ReadDisplayMode();  // the display's current mode into engine::Screen
    void ReadDensity();      // the display's density into engine::Screen
    // The frame and engine::Screen at the window's real size.
    void ApplySize(int width, int height);
    bool RealSize(int& width, int& height) const;
    // The window or the display connection went away under the app.
    bool Lost() const;
    using Clock = std::chrono::steady_clock;
    bool Open(int width, int height, bool fullScreen);
    void SetIcon(const std::filesystem::path& png);
    void Close();
    void WaitForRefresh();
    RenderModule* Frames() const { return &frameSource; }

    Application& app;
    RenderModule& frameSource;
    SDL_Window* window = nullptr;
    SDL_Surface* shownSurface = nullptr;  // the surface the last copy went to
    int shownWidth = 0, shownHeight = 0;
    int64_t shownDrawnFrames = -1;  // the frame renderer's count of drawn frames then
    bool mustRedraw = true;         // exposed, resized or never drawn
    int64_t presentedFrames = 0;
    FramePacer pacer;
    Clock::duration refreshPeriod{};
    Clock::time_point nextRefresh{};
    bool initialisedVideo = false;
    X11WindowWatch watch;
    bool quitForLoss = false;
    int densityDisplay = -2;  // the display whose density engine::Screen has
};

}  // namespace engine
