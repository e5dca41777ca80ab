#pragma once
// One entry of the painting's history: recorded when it is made, applied when undo or redo
// moves to it, released when it leaves the history.
namespace Tintwork::Canvas::History::Commands {

class ICanvasCommand {
  public:
    virtual ~ICanvasCommand() = default;
    virtual void Record() = 0;
    virtual void Apply() = 0;
    virtual void Release() = 0;
};

}  // namespace Tintwork::Canvas::History::Commands
