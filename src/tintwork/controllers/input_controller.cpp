/*
 * Keeps one brush context per line id and feeds it points from landing to lift; a dot uses a
 * temporary context instead. An empty map marks the borders of a history group: the first stroke
 * or dot takes a snapshot before anything paints, and the snapshot is recorded and passed to
 * history once the map is empty again. The observer hears of each update before the context takes
 * it.
 */
#include "tintwork/controllers/input_controller.h"

#include "engine/core/log.h"
#include "engine/runtime/application.h"
#include "engine/ui/event_system.h"
#include "tintwork/tools/line_config.h"

namespace Tintwork::Controllers {

// Refuses nothing here. An override that returns true makes CanStart turn down the strokes and
// dots whose caller asked for the interaction check.
bool InputController::DontAllowInteraction(glm::vec2 /*worldPosition*/) {
    return false;
}

bool InputController::CanStart(glm::vec2 inputPosition, bool interactionAllowCheck) {
    if (requireEventSystem && !engine::EventSystem::current()) {
        engine::Log::Error(
            "InputController: the scene has no input event system; add one (the UI toolkit's "
            "EventSystem) so that strokes can be drawn");
        return false;
    }
    return !(interactionAllowCheck && DontAllowInteraction(inputPosition));
}

void InputController::BeginLine(Tools::LineConfig* lineConfig, int lineId, glm::vec2 inputPosition,
                                engine::Camera* sourceCamera, bool interactionAllowCheck) {
    if (!CanStart(inputPosition, interactionAllowCheck)) return;
    if (canvas) canvas->BeforeStroke();
    // An id still in the map is ended first, since replacing its context would drop that stroke
    // without its closing filter pass or observer event. If it was the sole stroke, its group
    // closes too and the new stroke takes its own snapshot below.
    if (ContextByLineId.count(lineId)) EndLine(lineId, inputPosition);
    auto context = std::make_unique<Tools::BrushContext>(canvas, lineConfig, this, sourceCamera);
    // Must run before the new context enters the map, because the empty map is what identifies the
    // first stroke of a group. Later strokes share that snapshot.
    if (ContextByLineId.empty()) StoreStateBeforeSnapshot();
    Tools::BrushContext& ctx = *context;
    // The reference taken above stays valid: the move passes ownership to the map, and the context
    // itself stays where it is.
    ContextByLineId[lineId] = std::move(context);
    if (nextSeed) ctx.SetSeed(*nextSeed);
    // Cleared after one use, so the same seed is not given to the following stroke or dot.
    nextSeed.reset();
    ctx.ResetBrushContext();
    if (observer)
        observer->OnStrokeUpdate(StrokeObserver::Kind::Begin, lineId, inputPosition, *lineConfig,
                                 ctx.Seed());
    ctx.AddPoint(inputPosition);
    ctx.ApplyFilters(false);
    previousPosition = inputPosition;
    lineTerminated = false;
}

void InputController::StoreStateBeforeSnapshot() {
    // The result may be null, in which case the group ends without a history entry but is still
    // saved.
    snapshotCommand = canvas ? canvas->NewSnapshotCommand() : nullptr;
}

void InputController::ContinueLine(int lineId, glm::vec2 inputPosition,
                                   engine::Camera* sourceCamera, bool checkCoordInRect) {
    auto it = ContextByLineId.find(lineId);
    // Moves for an id that never began or has already ended are ignored.
    if (it == ContextByLineId.end()) return;
    if (checkCoordInRect && canvas) {
        const bool inside = canvas->IsWithinInputRect({inputPosition.x, inputPosition.y, 0});
        if (inside && lineTerminated) {
            BeginLine(it->second->LineConfig(), lineId, inputPosition, sourceCamera, false);
            return;
        }
        if (!inside) {
            if (!lineTerminated) {
                // The stroke ends at its last inside position. The outside point is not
                // drawn into the ended stroke: it would paint after the stroke's history
                // entry and save were made, so neither would hold it.
                EndLine(lineId, previousPosition);
                lineTerminated = true;
            }
            return;
        }
    }
    Tools::BrushContext& ctx = *it->second;
    if (observer && ctx.LineConfig())
        observer->OnStrokeUpdate(StrokeObserver::Kind::Move, lineId, inputPosition,
                                 *ctx.LineConfig(), ctx.Seed());
    ctx.AddPoint(inputPosition);
    ctx.ApplyFilters(false);
    previousPosition = inputPosition;
}

void InputController::EndLine(int lineId, glm::vec2 inputPosition) {
    auto it = ContextByLineId.find(lineId);
    if (it == ContextByLineId.end()) return;
    // Taking the context out of the map keeps it alive until this method returns, although its
    // entry is erased earlier.
    std::unique_ptr<Tools::BrushContext> context = std::move(it->second);
    if (observer && context->LineConfig())
        observer->OnStrokeUpdate(StrokeObserver::Kind::End, lineId, inputPosition,
                                 *context->LineConfig(), context->Seed());
    context->AddPoint(inputPosition);
    context->ApplyFilters(true);
    // The entry has to go before the idle check, which would otherwise count this stroke as still
    // drawing.
    ContextByLineId.erase(lineId);
    ++strokesEnded;
    FinishGroupIfIdle();
}

void InputController::EndAllLines() {
    if (canvas) canvas->BeforeStroke();
    while (!ContextByLineId.empty()) {
        auto it = ContextByLineId.begin();
        const Tools::PointList& base = it->second->BasePoints();
        // Copied by value, because the point list is destroyed with its context inside EndLine.
        const glm::vec2 last = base.empty() ? previousPosition : base.back().Position;
        EndLine(it->first, last);
    }
}

void InputController::RefreshLine(int lineId) {
    auto it = ContextByLineId.find(lineId);
    if (it == ContextByLineId.end()) return;
    Tools::BrushContext& ctx = *it->second;
    // Calling back() on an empty list is undefined, so a stroke without base points is skipped.
    if (ctx.BasePoints().empty()) return;
    if (observer && ctx.LineConfig())
        observer->OnStrokeUpdate(StrokeObserver::Kind::Refresh, lineId,
                                 ctx.BasePoints().back().Position, *ctx.LineConfig(), ctx.Seed());
    ctx.RefreshPreview();
}

void InputController::OnEnable() {
    if (engine::Application* app = engine::Application::Instance())
        app->Quitting().Add(
            [this] {
                // Ending the strokes asks for a save on the next frame. Quitting leaves no such
                // frame to count on, so the pending save is carried out at once.
                EndAllLines();
                if (canvas) canvas->SaveNowIfPending();
            },
            this);
}

void InputController::OnDisable() {
    // The handler captures this, so it is removed by owner before the component can go away.
    if (engine::Application* app = engine::Application::Instance())
        app->Quitting().RemoveOwner(this);
}

void InputController::FinishGroupIfIdle() {
    if (!ContextByLineId.empty()) {
        // Another finger still draws: the group's history entry waits for it, but what this
        // stroke or dot added is saved now.
        if (canvas) canvas->StartSaveSequence();
        return;
    }
    if (snapshotCommand) {
        // Recorded after the group's last stroke has painted and before the move, which leaves
        // snapshotCommand empty.
        snapshotCommand->Record();
        if (canvas) canvas->AddToHistory(std::move(snapshotCommand));
    }
    snapshotCommand.reset();
    if (canvas) canvas->StartSaveSequence();
}

void InputController::MakeSingleDot(Tools::LineConfig* lineConfig, int lineId,
                                    glm::vec2 inputPosition, engine::Camera* sourceCamera,
                                    bool interactionAllowCheck) {
    if (!CanStart(inputPosition, interactionAllowCheck)) return;
    if (canvas) canvas->BeforeStroke();
    Tools::BrushContext context(canvas, lineConfig, this, sourceCamera);
    // The local context never enters the map. A dot made while strokes are running therefore joins
    // their group, and a dot made alone forms a group of its own.
    if (ContextByLineId.empty()) StoreStateBeforeSnapshot();
    if (nextSeed) context.SetSeed(*nextSeed);
    nextSeed.reset();
    context.ResetBrushContext();
    if (observer)
        observer->OnStrokeUpdate(StrokeObserver::Kind::Dot, lineId, inputPosition, *lineConfig,
                                 context.Seed());
    context.AddPoint(inputPosition);
    context.ApplyFilters(true);
    ++dotsMade;
    FinishGroupIfIdle();
}

}  // namespace Tintwork::Controllers
