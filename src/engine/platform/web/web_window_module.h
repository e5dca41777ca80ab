#pragma once
// The page's canvas as the window: shows the RenderModule's finished frame (frame step 7,
// Present) by putting the rectangles the renderer drew again on the canvas (putImageData of
// the CPU renderer's pixels; a frame drawn nowhere puts nothing). The frame has the canvas's
// size in device pixels (its size on the page times the device pixel ratio), so a retina
// screen shows it crisp; a size change of the page resizes the frame and engine::Screen, and
// the screen's density (96 or, on a touch screen, 160 page pixels to an inch, times the pixel
// ratio) sizes the buttons.
// Full screen goes through the browser's Fullscreen API. The browser paces the loop
// (requestAnimationFrame), so Present never waits; a still screen is drawn at a third of its
// rate, as on the desktop (FramePacer).
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/engine_module.h"
#include "engine/platform/window_module.h"
#include "engine/render/image.h"

namespace engine {

class Application;
class RenderModule;

// It is handed the application (its window settings) and the render module whose frames it
// shows.
class WebWindowModule : public EngineModule {
  public:
    WebWindowModule(Application& app, RenderModule& frames) : app(app), frameSource(frames) {}
    std::vector<Use> Uses() const override;
    void Startup() override;
    void HandleEvent(const PlatformEvent& event) override;
    void PollEvents() override;
    void Present() override;
    void Shutdown() override;

    // Frames put on the canvas so far (a frame drawn nowhere is not put again), and the pixels
    // they put.
    int64_t PresentedFrames() const { return presentedFrames; }
    int64_t PresentedPixels() const { return presentedPixels; }

  private:
    void FollowCanvasSize();
    void Put(const Image& image, const RectInt& rect);
    RenderModule* Frames() const { return &frameSource; }

    Application& app;
    RenderModule& frameSource;
    std::vector<uint8_t> staging;  // a rectangle to put, top row first, opaque
    int shownWidth = 0, shownHeight = 0;
    int64_t shownDrawnFrames = -1;  // the frame renderer's count of drawn frames then
    float dpi = 0;                  // the screen's density as last told to engine::Screen
    bool mustRedraw = true;
    bool open = false;
    int64_t presentedFrames = 0;
    int64_t presentedPixels = 0;
    FramePacer pacer;
};

}  // namespace engine
