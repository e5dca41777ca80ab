#pragma once
// A copy of the whole painting in a render target borrowed from the history's pool.
#include <memory>

#include "engine/render/render_texture.h"
#include "tintwork/canvas/history/commands/i_canvas_command.h"

namespace Tintwork::Controllers {
class BackLayerController;
}

namespace Tintwork::Canvas::History {
class UndoManager;
}

namespace Tintwork::Canvas::History::Commands {

class SnapshotCommand : public ICanvasCommand {
  public:
    SnapshotCommand(UndoManager& undoManager,
                    Controllers::BackLayerController& backgroundLayerCtrl);

    void Record() override;   // borrows a target and copies the painting into it
    void Apply() override;    // copies it back into the painting
    void Release() override;  // returns the target to the pool

    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return renderTexture; }

  private:
    Controllers::BackLayerController& backgroundLayerCtrl;
    UndoManager& undoManager;
    std::shared_ptr<engine::RenderTexture> renderTexture;
};

}  // namespace Tintwork::Canvas::History::Commands
