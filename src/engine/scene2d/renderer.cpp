/*
 * Keeps the list of enabled renderers that cameras read, a plain vector in which each renderer
 * remembers its own slot. Enabling appends; disabling or destroying fills the gap with the last
 * entry, so removal takes constant time and the list has no lasting order. The default Prepare
 * reports the whole bounds as changed on every call.
 */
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
        // Removing B from [A, B, C] leaves [A, C], and C's index becomes 1.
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

void Renderer::Prepare(const RenderContext& context, DrawParts& parts) {
    const Bounds b = GetBounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    glm::vec3 corners[8];
    // The bits of i pick the sides: i = 5 gives hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    // A key of its own each time: what it draws is taken to have changed.
    static uint64_t frames = 0;
    DrawPart part;
    part.id = GetInstanceID();
    part.screen = PixelsOf(context, glm::mat4(1.0f), corners, 8);
    part.key = ++frames;
    parts.Add(part);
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
        // Must follow the swap: when this renderer is the last entry, the swap writes its old
        // index back.
        registryIndex = kNotRegistered;
    }
    OnRendererDisable();
}

std::vector<Renderer*>& Renderer::registry() {
    return Scene2DState::Current().renderers;
}

}  // namespace engine
