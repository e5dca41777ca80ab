#pragma once
// The browser's frame loop, as the web window sees it: a still screen (the same frame for
// half a second) is drawn at a third of the display's rate until it changes or an event
// comes, as the desktop window does.
namespace engine::platform {

void SetLoopStill(bool still);

}  // namespace engine::platform
