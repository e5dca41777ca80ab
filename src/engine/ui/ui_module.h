#pragma once
// Joins the UI to the frame: the current EventSystem processes pointers in frame step 3, and
// the screen-space canvases are drawn on the frame after every camera (the RenderModule's
// overlay hook, registered at startup; without a RenderModule nothing is drawn).
#include "engine/core/engine_module.h"

namespace engine {

class UIModule : public EngineModule {
public:
    void Startup() override;
    void PointerEvents() override;
    void Shutdown() override;

private:
    int overlayId = 0;
};

}  // namespace engine
