#include "engine/platform/web/web_window_module.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/web/web_loop.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"

extern "C" {
void joy_web_canvas_size(int* width, int* height);
void joy_web_present(const uint8_t* pixels, int x, int y, int width, int height, int frameWidth,
                     int frameHeight);
int joy_web_full_screen(int on);
int joy_web_is_full_screen();
}

namespace engine {

namespace {

// The rows and columns in which `now` differs from `before` (both width x height, bottom
// row first), as x0, y0 (from the bottom), x1, y1 (past the end); empty when they agree.
struct Changed {
    int x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
// Whether n pixels agree, compared two at a time (the C library's memcmp of the web build
// compares four bytes at a time; a frame is compared whole every frame).
bool SamePixels(const Color32* a, const Color32* b, int n) {
    static_assert(sizeof(Color32) == 4);
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    return i == n || std::memcmp(a + i, b + i, sizeof(Color32)) == 0;
}

Changed ChangedRectangle(const std::vector<Color32>& before, const Image& now) {
    Changed c{now.width, now.height, 0, 0};
    for (int y = 0; y < now.height; ++y) {
        const Color32* a = before.data() + static_cast<size_t>(y) * now.width;
        const Color32* b = now.Row(y);
        if (SamePixels(a, b, now.width)) continue;
        int left = 0, right = now.width;
        while (left < right && std::memcmp(&a[left], &b[left], sizeof(Color32)) == 0) ++left;
        while (right > left && std::memcmp(&a[right - 1], &b[right - 1], sizeof(Color32)) == 0)
            --right;
        c.x0 = std::min(c.x0, left);
        c.x1 = std::max(c.x1, right);
        c.y0 = std::min(c.y0, y);
        c.y1 = y + 1;
    }
    return c;
}

}  // namespace

namespace {
bool SwitchFullScreen(bool on) {
    return joy_web_full_screen(on ? 1 : 0) != 0;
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
    if (w > 0 && h > 0 && (w != Screen::Width() || h != Screen::Height())) FollowCanvasSize();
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
    const bool sameSize = image.width == shownWidth && image.height == shownHeight &&
                          shown.size() == image.pixels.size();
    Changed c = sameSize && !mustRedraw ? ChangedRectangle(shown, image)
                                        : Changed{0, 0, image.width, image.height};
    pacer.Presented(!c.Empty());
    platform::SetLoopStill(pacer.Still());
    if (c.Empty()) return;
    const int w = c.x1 - c.x0, h = c.y1 - c.y0;
    staging.resize(static_cast<size_t>(w) * h * 4);
    // Top row first and opaque, as the canvas takes it.
    for (int row = 0; row < h; ++row) {
        const int y = c.y1 - 1 - row;
        const Color32* src = image.Row(y) + c.x0;
        uint8_t* dst = staging.data() + static_cast<size_t>(row) * w * 4;
        std::memcpy(dst, src, static_cast<size_t>(w) * 4);
        for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 255;
    }
    joy_web_present(staging.data(), c.x0, image.height - c.y1, w, h, image.width, image.height);
    if (!sameSize) {
        shown = image.pixels;
    } else {
        for (int y = c.y0; y < c.y1; ++y)
            std::memcpy(shown.data() + static_cast<size_t>(y) * image.width + c.x0,
                        image.Row(y) + c.x0, sizeof(Color32) * w);
    }
    shownWidth = image.width;
    shownHeight = image.height;
    mustRedraw = false;
    ++presentedFrames;
    presentedPixels += static_cast<int64_t>(w) * h;
}

void WebWindowModule::Shutdown() {
    if (open) {
        Screen::SetFullScreenHandler(nullptr);
        Screen::SetResolutionHandler(nullptr);
    }
    open = false;
    shown.clear();
    shownWidth = shownHeight = 0;
    mustRedraw = true;
}

}  // namespace engine
