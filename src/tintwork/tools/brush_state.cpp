#include "tintwork/tools/brush_state.h"

#include "engine/core/scene_manager.h"
#include "engine/render/material.h"
#include "tintwork/canvas/mesh_pool.h"

namespace Tintwork::Tools {

BrushState::BrushState() = default;
BrushState::~BrushState() = default;

void BrushState::Clear() {
    pointPool.clear();
    pointsCreated = 0;
    lastHue = 0;
    interpolated.clear();
    meshPool.reset();
    applicationIsQuitting = false;
    materialCache.clear();
    materialAddOrder.clear();
    stampCommands.Clear();
    stampsDrawn = 0;
}

BrushState& GetBrushState() {
    static BrushState state;
    static const bool subscribed = [] {
        // Material copies belong to the scene that made them.
        engine::SceneManager::sceneUnloading.Add([](engine::Scene*) {
            GetBrushState().materialCache.clear();
            GetBrushState().materialAddOrder.clear();
        });
        return true;
    }();
    (void)subscribed;
    return state;
}

}  // namespace Tintwork::Tools
