#include "engine/scene2d/renderer.h"

#include "engine/scene2d/scene2d_state.h"
#include "engine/scene2d/sorting_layer.h"

namespace engine {

namespace {
constexpr size_t kNotRegistered = static_cast<size_t>(-1);
}

Renderer::~Renderer() {
    // Destruction runs OnDisable first; this covers objects freed without it (scene teardown).
    if (registryIndex != kNotRegistered) {
        registry()[registryIndex] = registry().back();
        registry()[registryIndex]->registryIndex = registryIndex;
        registry().pop_back();
    }
}

const std::string& Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID);
}

void Renderer::SetSortingLayerName(std::string_view layerName) {
    sortingLayerID = SortingLayer::NameToID(layerName);
}

void Renderer::OnEnable() {
    if (registryIndex == kNotRegistered) {
        registryIndex = registry().size();
        registry().push_back(this);
    }
    OnRendererEnable();
}

void Renderer::OnDisable() {
    if (registryIndex != kNotRegistered) {
        registry()[registryIndex] = registry().back();
        registry()[registryIndex]->registryIndex = registryIndex;
        registry().pop_back();
        registryIndex = kNotRegistered;
    }
    OnRendererDisable();
}

std::vector<Renderer*>& Renderer::registry() {
    return Scene2DState::Current().renderers;
}

}  // namespace engine
