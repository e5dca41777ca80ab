#include "engine/platform/window_module.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/sdl/x11_window_watch.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/application.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"
#include "engine/storage/paths.h"

namespace engine {

WindowModule::WindowModule(Application& app, RenderModule& frames)
    : app(app), frameSource(frames) {}
WindowModule::~WindowModule() {
    Close();
}

std::vector<EngineModule::Use> WindowModule::Uses() const {
    return {{&frameSource, "the frames the window shows"}};
}

void WindowModule::Startup() {
    const AppConfig& config = app.Config();
    if (config.headless) return;
    if (!config.appId.empty()) {
        // Read when the video subsystem starts; a class the user set stays.
        setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    if (!Open(config.width, config.height, config.fullscreen)) {
        Log::Error(std::string("Window: could not open (") + SDL_GetError() + ")");
        Close();
        app.Quit(1);
        return;
    }
    if (!config.windowIcon.empty()) SetIcon(Paths::DataFolder() / config.windowIcon);
}

void WindowModule::SetIcon(const std::filesystem::path& png) {
    std::optional<Image> icon = PngCodec::DecodeFile(png);
    if (!icon) {
        Log::Warning("Window: no icon (" + png.string() + " could not be read)");
        return;
    }
    // The image is stored bottom row first; SDL wants the top row first.
    std::vector<Color32> rows(icon->pixels.size());
    for (int y = 0; y < icon->height; ++y)
        std::copy_n(icon->Row(icon->height - 1 - y), icon->width,
                    rows.begin() + static_cast<ptrdiff_t>(y) * icon->width);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rows.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("Window: no icon (") + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

bool WindowModule::Open(int width, int height, bool fullScreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    initialisedVideo = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              flags);
    if (!window) return false;
    // The window system's own picture transfer (shared memory on X11), not a GL renderer
    // behind the surface: the frame is already drawn, a GPU path only adds an upload.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) return false;

    SDL_DisplayMode mode{};
    int hz = 60;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 24 &&
        mode.refresh_rate <= 500)
        hz = mode.refresh_rate;
    refreshPeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    nextRefresh = Clock::now();

    int w = width, h = height;
    SDL_GetWindowSize(window, &w, &h);
    watch.Watch(window, w, h);
    RealSize(w, h);
    ApplySize(w, h);
    // Record the state before installing the handler: the window already has it.
    if (fullScreen) Screen::SetFullScreen(true);
    Screen::SetFullScreenHandler([this](bool on) {
        return window && !Lost() &&
               SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    });
    Screen::SetResolutionHandler([this](int w, int h, bool on) {
        if (!window || Lost()) return false;
        if (!on) {
            if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
            SDL_SetWindowSize(window, w, h);
            return true;
        }
        // A real mode change: the display runs at w x h while the window is full screen.
        SDL_DisplayMode wanted{};
        wanted.w = w;
        wanted.h = h;
        SDL_DisplayMode closest{};
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display < 0 || !SDL_GetClosestDisplayMode(display, &wanted, &closest)) return false;
        return SDL_SetWindowDisplayMode(window, &closest) == 0 &&
               SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    });
    ReadDisplayMode();
    ReadDensity();
    return true;
}

void WindowModule::ApplySize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    mustRedraw = true;
    if (w == Screen::Width() && h == Screen::Height()) return;
    if (RenderModule* frames = Frames()) frames->Resize(w, h);
    Screen::SetSize(w, h);
}

bool WindowModule::RealSize(int& w, int& h) const {
    if (watch.RealSize(w, h)) return true;
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 && h > 0;
}

bool WindowModule::Lost() const {
    return window && (X11WindowWatch::WindowGone() || X11WindowWatch::DisplayLost());
}

void WindowModule::ReadDensity() {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    densityDisplay = display;
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0) {
        Screen::SetDisplayDpi(0);  // the display does not say
        return;
    }
    Screen::SetDisplayDpi(horizontal > 0 && vertical > 0 ? 0.5f * (horizontal + vertical)
                                                         : diagonal);
}

void WindowModule::ReadDisplayMode() {
    SDL_DisplayMode current{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &current) == 0 && current.w > 0 &&
        current.h > 0)
        Screen::SetCurrentResolution(current.w, current.h);
}

void WindowModule::HandleEvent(const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    if (!window || Lost()) return;
    if (event.type != Type::WindowExposed && event.type != Type::WindowRestored &&
        event.type != Type::WindowSizeChanged)
        return;
    if (event.windowId != SDL_GetWindowID(window)) return;
    mustRedraw = true;
    // On X11 the size comes from the X server's own word (the SDL backend puts it in the
    // place of SDL's figure, which after a mode change nobody carried out is wrong).
    if (event.type == Type::WindowSizeChanged) ApplySize(event.width, event.height);
}

void WindowModule::PollEvents() {
    if (!window) return;
    if (Lost()) {
        // Closed by the window system (`xdotool windowclose`, the X client killed, the server
        // gone): a quit like the window's close button, with everything saved on the way out.
        if (!quitForLoss) {
            quitForLoss = true;
            Log::Info(X11WindowWatch::DisplayLost()
                          ? "Window: the display connection was lost; quitting"
                          : "Window: the window was closed by the window system; quitting");
            if (Application* app = Application::Instance()) app->Quit(0);
        }
        return;
    }
    // The application records its configured size after the modules start, and a full-screen
    // window may never send a size event: keep the frame at the window's real size. A window
    // moved to another display takes that display's density.
    ReadDisplayMode();
    if (SDL_GetWindowDisplayIndex(window) != densityDisplay) ReadDensity();
    int w = 0, h = 0;
    if (RealSize(w, h) && (w != Screen::Width() || h != Screen::Height())) ApplySize(w, h);
}

namespace {

// Copies a rectangle of the frame (bottom row first, R G B A bytes) into the surface (top row
// first).
void CopyFrame(const Image& image, SDL_Surface* surface, const RectInt& area) {
    // Image row y goes to surface row height - 1 - y: the rows the surface holds.
    const int rows = std::min(image.height, surface->h);
    const RectInt r =
        area.Intersect({0, image.height - rows, std::min(image.width, surface->w), rows});
    if (r.Empty()) return;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
        surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The usual X11 and framebuffer layout: one 32-bit word 0xAARRGGBB a pixel.
        for (int y = r.y; y < r.yMax(); ++y) {
            const Color32* src = image.Row(y) + r.x;
            auto* dst = reinterpret_cast<uint32_t*>(
                            base + static_cast<size_t>(image.height - 1 - y) * surface->pitch) +
                        r.x;
            for (int x = 0; x < r.width; ++x)
                dst[x] =
                    0xFF000000u | (uint32_t(src[x].r) << 16) | (uint32_t(src[x].g) << 8) | src[x].b;
        }
        return;
    }
    const int bytes = surface->format->BytesPerPixel;
    for (int y = r.y; y < r.yMax(); ++y)
        SDL_ConvertPixels(r.width, 1, SDL_PIXELFORMAT_RGBA32, image.Row(y) + r.x, image.width * 4,
                          surface->format->format,
                          base + static_cast<size_t>(image.height - 1 - y) * surface->pitch +
                              static_cast<size_t>(r.x) * bytes,
                          surface->pitch);
}

}  // namespace

void WindowModule::Present() {
    if (!window || Lost()) return;
    RenderModule* frames = Frames();
    if (frames) {
        const Image& image = frames->FrameImage();
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        // The whole frame after an expose, a resize or a new surface; else only what the frame
        // renderer drew again since the last present (nothing: the frame is as shown).
        const bool whole = mustRedraw || surface != shownSurface || image.width != shownWidth ||
                           image.height != shownHeight;
        const bool drawn = frames->DrawnFrames() != shownDrawnFrames;
        const std::vector<RectInt>& damage = frames->FrameDamage();
        const bool changed = whole || (drawn && !damage.empty());
        pacer.Presented(changed);
        if (surface && !image.Empty() && changed) {
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            std::vector<SDL_Rect> rects;
            if (whole) {
                CopyFrame(image, surface, {0, 0, image.width, image.height});
            } else {
                for (const RectInt& r : damage) {
                    CopyFrame(image, surface, r);
                    rects.push_back({r.x, image.height - r.yMax(), r.width, r.height});
                }
            }
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            const int shown = whole ? SDL_UpdateWindowSurface(window)
                                    : SDL_UpdateWindowSurfaceRects(window, rects.data(),
                                                                   static_cast<int>(rects.size()));
            if (shown == 0) {
                shownWidth = image.width;
                shownHeight = image.height;
                shownSurface = surface;
                mustRedraw = false;
                ++presentedFrames;
            } else {
                mustRedraw = true;  // whatever reached the screen, all of it next time
            }
        }
        shownDrawnFrames = frames->DrawnFrames();
    }
    WaitForRefresh();
}

void WindowModule::WaitForRefresh() {
    // A still screen is drawn less often, and any event (a touch, a key, the window) wakes the
    // loop at once, so that a paused game costs little and still answers straight away.
    const bool still = pacer.Still();
    // A frame that ran late starts the next period now rather than rushing to catch up.
    Clock::time_point now = Clock::now();
    nextRefresh += pacer.Period(refreshPeriod);
    if (nextRefresh < now) {
        nextRefresh = now;
        return;
    }
    if (!still) {
        std::this_thread::sleep_until(nextRefresh);
        return;
    }
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextRefresh - now).count();
    if (wait > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(wait)))
        nextRefresh = Clock::now();
}

void WindowModule::Shutdown() {
    Close();
}

void WindowModule::Close() {
    if (window) {
        Screen::SetFullScreenHandler(nullptr);
        Screen::SetResolutionHandler(nullptr);
    }
    if (window && Lost()) {
        // The window or the connection went away under the app. SDL's video part is left to
        // go with the process: shutting it down closes its display connections with Xlib's
        // default error handler back in place, and the errors still on their way about the
        // destroyed window (SDL's own wake-up messages to it) would end the process there.
        // The watch stays, taking any error about the window.
        watch.Flush();
        window = nullptr;
        initialisedVideo = false;
    }
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    shownSurface = nullptr;
    shownWidth = shownHeight = 0;
    mustRedraw = true;
    if (initialisedVideo) {
        watch.Flush();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        watch.Stop();
    }
    initialisedVideo = false;
}

}  // namespace engine
