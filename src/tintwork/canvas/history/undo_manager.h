#pragma once
// The painting's history: snapshots and clears, oldest first, with the entry that describes
// what the painting shows now. Undo and redo move that entry and apply it; they never save.
// Snapshots borrow their targets from a pool of historySize targets made when the history is
// made or re-initialised; when it runs dry the oldest entries are dropped, so a stroke never
// allocates.
#include <glm/vec2.hpp>
#include <list>
#include <memory>
#include <optional>

#include "engine/render/render_texture.h"
#include "tintwork/canvas/history/commands/i_canvas_command.h"
#include "tintwork/canvas/history/render_texture_pool.h"

namespace Tintwork::Controllers {
class CanvasController;
}

namespace Tintwork::Canvas::History {

class UndoManager {
  public:
    using Command = std::unique_ptr<Commands::ICanvasCommand>;

    // A pool described like the canvas's back layer target.
    UndoManager(Controllers::CanvasController& canvas, int historySize);
    UndoManager(const engine::RenderTextureDescriptor& rtDescriptor, int historySize);
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Empties the history (releasing every entry) and frees the old pool's targets, then
    // makes a new pool for rtDescriptor. renderTextureSize plays no part.
    void Reinit(glm::vec2 renderTextureSize, const engine::RenderTextureDescriptor& rtDescriptor);
    void AddNewCommandToHistory(Command canvasCommand);
    void Undo();
    void Redo();
    bool HasUndo() const;
    bool HasRedo() const;
    bool IsCurrentCommandClearCanvas() const;

    std::shared_ptr<engine::RenderTexture> FetchRenderTexture();
    void ReleaseRenderTexture(std::shared_ptr<engine::RenderTexture> renderTexture);
    void ClearPreviousSnapshotCommandToFitHistorySize();
    void RemoveAllSnapshotAfterActive();

    int HistorySize() const { return historySize; }
    int EntryCount() const { return static_cast<int>(commandHistory.size()); }
    const RenderTexturePool& Pool() const { return *rtPool; }
    const std::list<Command>& Entries() const { return commandHistory; }

  private:
    bool ActiveIsLast() const;

    std::list<Command> commandHistory;
    int historySize;
    std::unique_ptr<RenderTexturePool> rtPool;
    // None while the list is empty, or after trimming removed it until the next entry.
    std::optional<std::list<Command>::iterator> activeNode;
};

}  // namespace Tintwork::Canvas::History
