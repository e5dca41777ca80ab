// The desktop's window: an SDL window (engine/platform/window_module.h).
#include "engine/platform/platform.h"
#include "engine/platform/window_module.h"

namespace engine::platform {

std::unique_ptr<EngineModule> MakeWindowModule() {
    return std::make_unique<WindowModule>();
}

}  // namespace engine::platform
