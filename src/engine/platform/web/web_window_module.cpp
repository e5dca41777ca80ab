#include "engine/platform/web/web_window_module.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/web/web_loop.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"

extern "C" {
void joy_web_canvas_size(int* width, int* height);
double joy_web_page_dpi();
void joy_web_present(const uint8_t* pixels, int x, int y, int width, int height, int frameWidth,
                     int frameHeight);
int joy_web_full_screen(int on);
int joy_web_is_full_screen();
}

namespace engine {

namespace {
bool SwitchFullScreen(bool on) {
    return joy_web_full_screen(on ? 1 : 0) != 0;
}

// The screen's pixels to an inch as the page tells them: 96 of its pixels (CSS pixels) to an
// inch with a mouse, 160 on a touch screen, times the screen's own pixels in one of them.
float PageDpi() {
    return static_cast<float>(joy_web_page_dpi());
}
}  // namespace

std::vector<EngineModule::Use> WebWindowModule::Uses() const {
    return {{&frameSource, "the frames the page shows"}};
}

void WebWindowModule::Startup() {
    if (app.Config().headless) return;
    open = true;
    FollowCanvasSize();
    if (app.Config().fullscreen && joy_web_full_screen(1)) Screen::SetFullScreen(true);
    Screen::SetFullScreenHandler(SwitchFullScreen);
    // The page decides the canvas's size: a resolution is only the full-screen switch here.
    Screen::SetResolutionHandler([](int, int, bool on) { return SwitchFullScreen(on); });
}

void WebWindowModule::FollowCanvasSize() {
    int w = 0, h = 0;
    joy_web_canvas_size(&w, &h);
    if (w <= 0 || h <= 0) return;
    // The density first: the layout that follows the new size sizes its buttons by it.
    dpi = PageDpi();
    Screen::SetDisplayDpi(dpi);
    Screen::SetCurrentResolution(w, h);
    if (w == Screen::Width() && h == Screen::Height() && !mustRedraw) return;
    if (RenderModule* frames = Frames()) frames->Resize(w, h);
    Screen::SetSize(w, h);
    mustRedraw = true;
}

void WebWindowModule::HandleEvent(const PlatformEvent& event) {
    if (!open) return;
    if (event.type == PlatformEvent::Type::WindowExposed) mustRedraw = true;
    if (event.type != PlatformEvent::Type::WindowSizeChanged) return;
    if (event.width <= 0 || event.height <= 0) return;
    dpi = PageDpi();
    Screen::SetDisplayDpi(dpi);
    if (RenderModule* frames = Frames()) frames->Resize(event.width, event.height);
    Screen::SetSize(event.width, event.height);
    mustRedraw = true;
}

void WebWindowModule::PollEvents() {
    if (!open) return;
    // The page's size can change without an event reaching us first (a rotation, the
    // browser's bars): the frame keeps the canvas's real size.
    int w = 0, h = 0;
    joy_web_canvas_size(&w, &h);
    // The browser's zoom or another screen changes the pixel ratio, mostly with the size; a
    // convertible's keyboard taken off changes the main pointer, and the density alone.
    if (w > 0 && h > 0 && (w != Screen::Width() || h != Screen::Height() || PageDpi() != dpi))
        FollowCanvasSize();
    // The browser may refuse full screen, or leave it on its own (the Escape key, a swipe):
    // the screen's state follows what the page really is, without asking to switch again.
    const int full = joy_web_is_full_screen();  // -1 while a switch is under way
    if (full >= 0 && (full == 1) != Screen::IsFullScreen()) {
        Screen::SetFullScreenHandler(nullptr);
        Screen::SetFullScreen(full == 1);
        Screen::SetFullScreenHandler(SwitchFullScreen);
    }
}

void WebWindowModule::Present() {
    if (!open) return;
    RenderModule* frames = Frames();
    if (!frames) return;
    const Image& image = frames->FrameImage();
    if (image.Empty()) return;
    // The whole frame after an expose or a resize, or when frames were drawn that this did not
    // show; else only what the frame renderer drew again (nothing: the frame is as shown).
    const int64_t drawn = frames->DrawnFrames() - shownDrawnFrames;
    const bool whole =
        mustRedraw || image.width != shownWidth || image.height != shownHeight || drawn > 1;
    const std::vector<RectInt>& damage = frames->FrameDamage();
    const bool changed = whole || (drawn == 1 && !damage.empty());
    shownDrawnFrames = frames->DrawnFrames();
    pacer.Presented(changed);
    platform::SetLoopStill(pacer.Still());
    if (!changed) return;
    if (whole) {
        Put(image, {0, 0, image.width, image.height});
    } else {
        for (const RectInt& r : damage) Put(image, r);
    }
    shownWidth = image.width;
    shownHeight = image.height;
    mustRedraw = false;
    ++presentedFrames;
}

void WebWindowModule::Put(const Image& image, const RectInt& r) {
    const RectInt c = r.Intersect({0, 0, image.width, image.height});
    if (c.Empty()) return;
    staging.resize(static_cast<size_t>(c.width) * c.height * 4);
    // Top row first and opaque, as the canvas takes it.
    for (int row = 0; row < c.height; ++row) {
        const Color32* src = image.Row(c.yMax() - 1 - row) + c.x;
        uint8_t* dst = staging.data() + static_cast<size_t>(row) * c.width * 4;
        std::memcpy(dst, src, static_cast<size_t>(c.width) * 4);
        for (int x = 0; x < c.width; ++x) dst[x * 4 + 3] = 255;
    }
    joy_web_present(staging.data(), c.x, image.height - c.yMax(), c.width, c.height, image.width,
                    image.height);
    presentedPixels += c.Area();
}

void WebWindowModule::Shutdown() {
    if (open) {
        Screen::SetFullScreenHandler(nullptr);
        Screen::SetResolutionHandler(nullptr);
    }
    open = false;
    shownWidth = shownHeight = 0;
    shownDrawnFrames = -1;
    mustRedraw = true;
}

}  // namespace engine
