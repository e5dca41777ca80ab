#include "engine/platform/window_module.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/runtime/application.h"
#include "engine/core/log.h"
#include "engine/scene2d/render_module.h"
#include "engine/services/screen.h"

namespace engine {

WindowModule::WindowModule() = default;
WindowModule::~WindowModule() { Close(); }

RenderModule* WindowModule::Frames() const {
    Application* app = Application::Instance();
    return app ? app->FindModule<RenderModule>() : nullptr;
}

void WindowModule::Startup() {
    Application* app = Application::Instance();
    AppConfig config = app ? app->Config() : AppConfig{};
    if (config.headless) return;
    if (!Open(config.width, config.height, config.fullscreen)) {
        Log::Error(std::string("Window: could not open (") + SDL_GetError() + ")");
        Close();
        if (app) app->Quit(1);
    }
}

bool WindowModule::Open(int width, int height, bool fullScreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    initialisedVideo = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return false;

    int w = width, h = height;
    SDL_GetWindowSize(window, &w, &h);
    if (RenderModule* frames = Frames()) frames->Resize(w, h);
    Screen::SetSize(w, h);
    // Record the state before installing the handler: the window already has it.
    if (fullScreen) Screen::SetFullScreen(true);
    Screen::SetFullScreenHandler([this](bool on) {
        return window && SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    });
    return EnsureTexture(w, h);
}

bool WindowModule::EnsureTexture(int width, int height) {
    if (texture && textureWidth == width && textureHeight == height) return true;
    if (texture) SDL_DestroyTexture(texture);
    // ABGR8888 is R, G, B, A in memory on little-endian machines: the frame's byte order.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth = texture ? width : 0;
    textureHeight = texture ? height : 0;
    return texture != nullptr;
}

void WindowModule::HandleEvent(const SDL_Event& event) {
    if (!window || event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    if (event.window.windowID != SDL_GetWindowID(window)) return;
    const int w = event.window.data1, h = event.window.data2;
    if (w <= 0 || h <= 0) return;
    if (RenderModule* frames = Frames()) frames->Resize(w, h);
    Screen::SetSize(w, h);
}

void WindowModule::PollEvents() {
    // The application records its configured size after the modules start, and a full-screen
    // window may never send a size event: keep the frame at the window's real size.
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0 && (w != Screen::Width() || h != Screen::Height())) {
        if (RenderModule* frames = Frames()) frames->Resize(w, h);
        Screen::SetSize(w, h);
    }
}

void WindowModule::Present() {
    if (!window) return;
    RenderModule* frames = Frames();
    if (!frames) return;
    const Image& image = frames->FrameImage();
    if (image.Empty() || !EnsureTexture(image.width, image.height)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    // The frame is bottom row first; the window's first row is its top.
    const size_t rowBytes = static_cast<size_t>(image.width) * sizeof(Color32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, image.Row(image.height - 1 - y), rowBytes);
    SDL_UnlockTexture(texture);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void WindowModule::Shutdown() { Close(); }

void WindowModule::Close() {
    if (window) Screen::SetFullScreenHandler(nullptr);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    textureWidth = textureHeight = 0;
    if (initialisedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    initialisedVideo = false;
}

}  // namespace engine
