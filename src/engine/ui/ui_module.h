#pragma once
// Joins the UI to the frame: the current EventSystem processes pointers in frame step 3, and
// the screen-space canvases are drawn on the frame after every camera (the RenderModule's
// overlay hook, registered at startup; without a RenderModule nothing is drawn). It is also
// the run's ObjectLocator, so scripted presses find UI objects by name.
#include "engine/core/engine_module.h"
#include "engine/ui/ui_locator.h"

namespace engine {

class UIModule : public EngineModule {
  public:
    void Startup() override;
    void PointerEvents() override;
    void Shutdown() override;

  private:
    int overlayId = 0;
    UILocator locator;
};

}  // namespace engine
