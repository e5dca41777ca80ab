#include "tintwork/tools/brush_state.h"

#include "engine/core/core_state.h"
#include "engine/core/scene_manager.h"
#include "engine/render/material.h"
#include "tintwork/canvas/mesh_pool.h"
#include "tintwork/tintwork_state.h"

namespace Tintwork::Tools {

BrushState::BrushState() {
    // Material copies belong to the scene that made them.
    engine::SceneManager::sceneUnloading().Add(
        [this](engine::Scene*) {
            materialCache.clear();
            materialAddOrder.clear();
        },
        this);
}

// The scenes' state may have gone first (its listeners with it).
BrushState::~BrushState() {
    if (engine::CoreState::IfAny()) engine::SceneManager::sceneUnloading().RemoveOwner(this);
}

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
    fillsMade = 0;
}

BrushState& GetBrushState() {
    return TintworkState::Current().brushes;
}

}  // namespace Tintwork::Tools
