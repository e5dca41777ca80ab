#pragma once
// The window: shows the RenderModule's finished frame (frame step 7, Present) through an SDL
// renderer with vsync, so the loop runs at the display's rate. Resizable; full screen when the
// application is configured so or engine::Screen is asked to switch. A size change resizes the
// frame (and engine::Screen) to the new window size. Headless runs open nothing.
// When the window cannot be made, "Window: could not open (<SDL error>)" is logged and the
// application is asked to quit with exit code 1.
#include "engine/core/engine_module.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderModule;

class WindowModule : public EngineModule {
public:
    static constexpr const char* kTitle = "Joyburrow";

    WindowModule();
    ~WindowModule() override;

    void Startup() override;
    void HandleEvent(const SDL_Event& event) override;
    void PollEvents() override;
    void Present() override;
    void Shutdown() override;

    bool IsOpen() const { return window != nullptr; }
    SDL_Window* Window() const { return window; }

private:
    bool Open(int width, int height, bool fullScreen);
    bool EnsureTexture(int width, int height);
    void Close();
    RenderModule* Frames() const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    bool initialisedVideo = false;
};

}  // namespace engine
