#pragma once
// Joins the UI to the frame: the current EventSystem processes pointers in frame step 3, and
// the screen-space canvases are drawn on the frame after every camera (the RenderModule's
// overlay hook, registered at startup). It is also the run's ObjectLocator, so scripted
// presses find UI objects by name. A run that draws nothing (tests of pointer events) makes
// it with `kEventsOnly`.
#include "engine/core/engine_module.h"
#include "engine/ui/ui_locator.h"

namespace engine {

class RenderModule;

class UIModule : public EngineModule {
  public:
    struct EventsOnly {};
    static constexpr EventsOnly kEventsOnly{};

    // Draws the canvases on `frames`, which must run in the same application.
    explicit UIModule(RenderModule& frames) : frames(&frames) {}
    explicit UIModule(EventsOnly) {}

    std::vector<Use> Uses() const override;
    void Startup() override;
    void PointerEvents() override;
    void Shutdown() override;

  private:
    RenderModule* frames = nullptr;
    int overlayId = 0;
    UILocator locator;
};

}  // namespace engine
