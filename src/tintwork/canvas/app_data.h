#pragma once
// The page chosen in another scene, to be opened by the next canvas that starts (the canvas
// takes it and clears the slot). Main thread only.
#include <memory>

#include "tintwork/canvas/configs/page_config_interfaces.h"

namespace Tintwork::Canvas {

class AppData {
public:
    static std::shared_ptr<Configs::IPageConfig>& SelectedPageConfig() { return State().selectedPageConfig; }
    // Empties the slot (the application's finish, tests).
    static void Clear() { State() = {}; }

private:
    struct Data {
        std::shared_ptr<Configs::IPageConfig> selectedPageConfig;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace Tintwork::Canvas
