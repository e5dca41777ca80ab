#include "engine/ui/base_raycaster.h"

#include <algorithm>

namespace engine {

BaseRaycaster::~BaseRaycaster() { std::erase(registry, this); }

void BaseRaycaster::OnEnable() {
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
    OnRaycasterEnable();
}

void BaseRaycaster::OnDisable() {
    std::erase(registry, this);
    OnRaycasterDisable();
}

}  // namespace engine
