#pragma once
// The page chosen in another scene, to be opened by the next canvas that starts (the canvas
// takes it and clears it). It lives on the coloring engine's state (tintwork_state.h), so it
// goes with the run. Main thread only.
#include <memory>

#include "tintwork/canvas/configs/page_config_interfaces.h"
#include "tintwork/tintwork_state.h"

namespace Tintwork::Canvas {

class AppData {
  public:
    static std::shared_ptr<Configs::IPageConfig>& SelectedPageConfig() {
        return TintworkState::Current().selectedPageConfig;
    }
};

}  // namespace Tintwork::Canvas
