/*
 * Carries out history entries against the back layer. A snapshot holds one borrowed target from
 * Record to Release and copies through it both ways, while a clear stores nothing and just clears
 * again.
 */
#include "tintwork/canvas/history/commands/clear_canvas_command.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/canvas/history/undo_manager.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"

namespace Tintwork::Canvas::History::Commands {

SnapshotCommand::SnapshotCommand(UndoManager& manager, Controllers::BackLayerController& layer)
    : backgroundLayerCtrl(layer), undoManager(manager) {}

void SnapshotCommand::Record() {
    // Fetching may drop the oldest history entries to free a target.
    renderTexture = undoManager.FetchRenderTexture();
    backgroundLayerCtrl.BlitTo(renderTexture);
}

void SnapshotCommand::Apply() {
    if (renderTexture) backgroundLayerCtrl.BlitFrom(renderTexture);
}

void SnapshotCommand::Release() {
    if (renderTexture) undoManager.ReleaseRenderTexture(renderTexture);
    // With the reference gone, a second Release or a later Apply does nothing.
    renderTexture.reset();
}

void ClearCanvasCommand::Apply() {
    if (auto* layer = canvasController.BackLayer()) layer->Clear();
}

}  // namespace Tintwork::Canvas::History::Commands
