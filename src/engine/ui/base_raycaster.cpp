/*
 * Keeps the current UIState's list of raycasters: enabling adds one unless it is there already,
 * disabling or destroying removes it, and the derived hooks run after the list has changed.
 */
#include "engine/ui/base_raycaster.h"

#include <algorithm>

#include "engine/ui/ui_state.h"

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

std::vector<BaseRaycaster*>& BaseRaycaster::registry() {
    return UIState::Current().raycasters;
}

}  // namespace engine
