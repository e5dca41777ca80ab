#include "tintwork/tools/brush_state.h"

#include "engine/core/core_state.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "tintwork/canvas/mesh_pool.h"
#include "tintwork/tintwork_state.h"

namespace Tintwork::Tools {

BrushState::BrushState() {
    // Material copies belong to the scene that made them.
    engine::SceneManager::sceneUnloading().Add(
        [this](engine::Scene*) {
            // Both go together: a key left in the order alone would name no cached copy.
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
    materialCache.clear();
    materialAddOrder.clear();
    stampCommands.Clear();
    stampsDrawn = 0;
    fillsMade = 0;
    clockNow.reset();
    clockDelta.reset();
}

BrushState& GetBrushState() {
    return TintworkState::Current().brushes;
}

double StrokeClockNow() {
    const BrushState& s = GetBrushState();
    return s.clockNow ? *s.clockNow : engine::Time::realtimeSinceStartup();
}

float StrokeClockDelta() {
    const BrushState& s = GetBrushState();
    return s.clockDelta ? *s.clockDelta : engine::Time::deltaTime();
}

bool BrushState::TakePoint() {
    // The frame is the stroke's own: while a journal plays many frames' updates in one, each
    // of them has the budget it had (the clock they were made at tells the frames apart).
    const double frame = clockNow ? *clockNow : static_cast<double>(engine::Time::frameCount());
    if (frame != budgetFrame || clockNow.has_value() != budgetOnClock) {
        budgetFrame = frame;
        budgetOnClock = clockNow.has_value();
        pointsThisFrame = 0;
    }
    if (pointsThisFrame < kMaxPointsPerFrame) {
        ++pointsThisFrame;
        return true;
    }
    if (!toldBudget) {
        toldBudget = true;
        engine::Log::Warning("Brushes: a stroke asked for more than " +
                             std::to_string(kMaxPointsPerFrame) +
                             " stamps in one frame; the rest of that frame's stroke is left out");
    }
    return false;
}

}  // namespace Tintwork::Tools
