#pragma once
// The state of the engine's services: the screen's size and handlers, the app events'
// listeners, the gallery's folder and the web browser's record. A member of the run's
// `EngineState` (src/engine/runtime/engine_state.h); the gallery and the browser keep a lock
// of their own.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/event.h"
#include "engine/services/screen.h"

namespace engine {

struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    Screen::FullScreenHandler handler;
    Screen::Resolution display{1280, 720};
    bool displayKnown = false;  // false: follows the configured size
    Screen::ResolutionHandler resolutionHandler;
    float displayDpi = 0;   // 0: not known
    float overrideDpi = 0;  // 0: none
};

struct AppEventListeners {
    Event<> suspend, resume;
};

struct GalleryState {
    std::mutex mutex;
    std::filesystem::path override;
    std::filesystem::path lastSaved;
};

struct BrowserState {
    std::mutex mutex;
    bool headless = false;
    std::vector<std::string> opened;
};

struct ServicesState {
    ScreenState screen;
    AppEventListeners appEvents;
    GalleryState gallery;
    BrowserState browser;

    ServicesState();
    ~ServicesState();
    ServicesState(const ServicesState&) = delete;
    ServicesState& operator=(const ServicesState&) = delete;

    // The services' state of the run. It lives as long as the run's EngineState.
    static ServicesState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline ServicesState* current = nullptr;
};

}  // namespace engine
