// The desktop's window: an SDL window (engine/platform/window_module.h), made and raised.
#include <SDL.h>

#include "engine/platform/platform.h"
#include "engine/platform/window_module.h"

namespace engine::platform {

std::unique_ptr<EngineModule> MakeWindowModule(Application& app, RenderModule& frames) {
    return std::make_unique<WindowModule>(app, frames);
}

bool RaiseWindow(EngineModule& shown) {
    // A module of another type gives null here, and a WindowModule may have no window; both cases
    // end in false.
    auto* module = dynamic_cast<WindowModule*>(&shown);
    SDL_Window* window = module ? module->Window() : nullptr;
    if (!window) return false;
    // Restoring comes first, since raising alone need not bring back a minimised window.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    return true;
}

}  // namespace engine::platform
