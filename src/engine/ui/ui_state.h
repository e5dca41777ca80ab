#pragma once
// The state of the engine's UI: the registries of canvases, raycasters and event systems and
// the default font. A member of the run's `EngineState` (src/engine/runtime/engine_state.h).
// Main thread only.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

class BaseRaycaster;
class Canvas;
class EventSystem;
class Font;

struct UIState {
    std::vector<Canvas*> canvases;
    std::vector<Canvas*> overlayScratch;  // the canvases of one overlay pass, reused
    std::vector<BaseRaycaster*> raycasters;
    std::vector<EventSystem*> eventSystems;
    std::shared_ptr<Font> defaultFont;
    std::filesystem::path defaultFontFolder;  // where the default font was read from

    UIState();
    ~UIState();
    UIState(const UIState&) = delete;
    UIState& operator=(const UIState&) = delete;

    // The UI state of the run. It lives as long as the run's EngineState.
    static UIState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline UIState* current = nullptr;
};

}  // namespace engine
