#pragma once
// The page chosen in another scene, to be opened by the next canvas that starts (the canvas
// takes it and clears the slot). It lives on the engine context, so it goes when the
// application finishes. Main thread only.
#include <memory>

#include "engine/core/engine_context.h"
#include "tintwork/canvas/configs/page_config_interfaces.h"

namespace Tintwork::Canvas {

class AppData {
  public:
    static std::shared_ptr<Configs::IPageConfig>& SelectedPageConfig() {
        return engine::EngineContext::Slot<State>().selectedPageConfig;
    }

  private:
    struct State {
        std::shared_ptr<Configs::IPageConfig> selectedPageConfig;
    };
};

}  // namespace Tintwork::Canvas
