#include "tintwork/tools/brush_state.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_manager.h"
#include "engine/render/material.h"
#include "tintwork/canvas/mesh_pool.h"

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

BrushState::~BrushState() {
    engine::SceneManager::sceneUnloading().RemoveOwner(this);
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
    return engine::EngineContext::Slot<BrushState>();
}

}  // namespace Tintwork::Tools
