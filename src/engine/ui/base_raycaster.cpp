#include "engine/ui/base_raycaster.h"

#include <algorithm>

#include "engine/core/engine_context.h"

namespace engine {

BaseRaycaster::~BaseRaycaster() {
    std::erase(registry(), this);
}

void BaseRaycaster::OnEnable() {
    if (std::find(registry().begin(), registry().end(), this) == registry().end())
        registry().push_back(this);
    OnRaycasterEnable();
}

void BaseRaycaster::OnDisable() {
    std::erase(registry(), this);
    OnRaycasterDisable();
}

namespace {
struct RaycasterRegistry {
    std::vector<BaseRaycaster*> registry;
};
}  // namespace

std::vector<BaseRaycaster*>& BaseRaycaster::registry() {
    return EngineContext::Slot<RaycasterRegistry>().registry;
}

}  // namespace engine
