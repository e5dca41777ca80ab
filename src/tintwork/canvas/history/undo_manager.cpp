/*
 * Keeps the history as a list with an iterator to the active entry, and lends pool targets to the
 * snapshots in it. Adding an entry cuts off the redo tail and makes the new entry active; undo and
 * redo step the iterator and apply the entry they reach. An entry is released before it leaves the
 * list, so its target can return to the pool.
 */
#include "tintwork/canvas/history/undo_manager.h"

#include "engine/core/log.h"
#include "tintwork/canvas/history/commands/clear_canvas_command.h"
#include "tintwork/canvas/history/commands/snapshot_command.h"
#include "tintwork/controllers/back_layer_controller.h"
#include "tintwork/controllers/canvas_controller.h"

namespace Tintwork::Canvas::History {

namespace {
engine::RenderTextureDescriptor DescriptorOf(Controllers::CanvasController& canvas) {
    auto* layer = canvas.BackLayer();
    return layer && layer->RenderTexture ? layer->RenderTexture->Descriptor()
                                         : engine::RenderTextureDescriptor{};
}
}  // namespace

UndoManager::UndoManager(Controllers::CanvasController& canvas, int size)
    : UndoManager(DescriptorOf(canvas), size) {}

UndoManager::UndoManager(const engine::RenderTextureDescriptor& rtDescriptor, int size)
    : historySize(size), rtPool(std::make_unique<RenderTexturePool>(size, rtDescriptor)) {}

// This body runs before the members are destroyed, so the pool still exists when the entries
// return their targets.
UndoManager::~UndoManager() {
    for (auto& c : commandHistory) c->Release();
}

void UndoManager::Reinit(glm::vec2 renderTextureSize,
                         const engine::RenderTextureDescriptor& rtDescriptor) {
    (void)renderTextureSize;
    // The old page's snapshots go back to the old pool, which is then dropped with every
    // target it made: memory stays flat however many pages are opened.
    for (auto& c : commandHistory) c->Release();
    commandHistory.clear();
    activeNode.reset();
    // The old pool goes before the new one is made, so the two sets of free targets do not exist
    // side by side.
    rtPool.reset();
    rtPool = std::make_unique<RenderTexturePool>(historySize, rtDescriptor);
}

// Also false when no entry is active. Trimming removes from the front, so what then remains is
// redo tail, and the next added entry clears it all.
bool UndoManager::ActiveIsLast() const {
    return activeNode && std::next(*activeNode) == commandHistory.end();
}

void UndoManager::AddNewCommandToHistory(Command canvasCommand) {
    if (!canvasCommand) return;
    if (!commandHistory.empty() && !ActiveIsLast()) RemoveAllSnapshotAfterActive();
    commandHistory.push_back(std::move(canvasCommand));
    activeNode = std::prev(commandHistory.end());
}

void UndoManager::RemoveAllSnapshotAfterActive() {
    while (!commandHistory.empty() && !ActiveIsLast()) {
        commandHistory.back()->Release();
        commandHistory.pop_back();
    }
    if (commandHistory.empty()) activeNode.reset();
}

// The first entry is the state to start from, so three entries allow two undos.
bool UndoManager::HasUndo() const {
    return activeNode && *activeNode != commandHistory.begin();
}
bool UndoManager::HasRedo() const {
    return activeNode && std::next(*activeNode) != commandHistory.end();
}

void UndoManager::Undo() {
    if (!HasUndo()) {
        engine::Log::Warning("don't have undo");
        return;
    }
    // Entries hold whole states, not differences, so the entry arrived at is applied, not the one
    // left.
    activeNode = std::prev(*activeNode);
    (**activeNode)->Apply();
}

void UndoManager::Redo() {
    if (!HasRedo()) {
        engine::Log::Warning("don't have redo");
        return;
    }
    activeNode = std::next(*activeNode);
    (**activeNode)->Apply();
}

bool UndoManager::IsCurrentCommandClearCanvas() const {
    return activeNode &&
           dynamic_cast<Commands::ClearCanvasCommand*>((*activeNode)->get()) != nullptr;
}

std::shared_ptr<engine::RenderTexture> UndoManager::FetchRenderTexture() {
    // Trimming must come first, as it refills the pool. If the list holds fewer than historySize
    // snapshots nothing is trimmed, and Fetch makes an extra target.
    if (!rtPool->HasItems()) ClearPreviousSnapshotCommandToFitHistorySize();
    return rtPool->Fetch();
}

void UndoManager::ReleaseRenderTexture(std::shared_ptr<engine::RenderTexture> renderTexture) {
    rtPool->Release(std::move(renderTexture));
}

// Counts snapshots from the newest back and drops the historySize-th with everything older. With
// size 3 and snapshot, clear, snapshot, snapshot, the first snapshot goes and the other three
// entries stay.
void UndoManager::ClearPreviousSnapshotCommandToFitHistorySize() {
    int snapshots = 0;
    for (auto it = commandHistory.end(); it != commandHistory.begin();) {
        --it;
        if (!dynamic_cast<Commands::SnapshotCommand*>(it->get())) continue;
        if (++snapshots < historySize) continue;
        // Drop everything from the front up to and including this entry.
        const auto stop = std::next(it);
        while (commandHistory.begin() != stop) {
            // Popping this entry would leave the active iterator dangling.
            if (activeNode && *activeNode == commandHistory.begin()) activeNode.reset();
            commandHistory.front()->Release();
            commandHistory.pop_front();
        }
        // The loop's iterator was erased above, so the search cannot go on.
        return;
    }
}

}  // namespace Tintwork::Canvas::History
