#pragma once
// A clear of the painting (to the start image or the background colour).
#include "tintwork/canvas/history/commands/i_canvas_command.h"

namespace Tintwork::Controllers {
class CanvasController;
}

namespace Tintwork::Canvas::History::Commands {

class ClearCanvasCommand : public ICanvasCommand {
  public:
    explicit ClearCanvasCommand(Controllers::CanvasController& canvasController)
        : canvasController(canvasController) {}

    void Record() override {}
    void Apply() override;
    void Release() override {}

  private:
    Controllers::CanvasController& canvasController;
};

}  // namespace Tintwork::Canvas::History::Commands
