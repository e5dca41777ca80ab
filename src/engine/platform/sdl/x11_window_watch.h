#pragma once
// What only the X11 window system tells the window code, read from its own events through
// SDL's window-system messages:
// - the window's real size (ConfigureNotify). After a switch to full screen SDL takes the
//   window to be the display's size at once; without a window manager to carry the switch
//   out the window stays as it was, and only the X server's own word says so;
// - the window destroyed under the app (DestroyNotify, or an X error naming the window, as
//   `xdotool windowclose` gives), which would otherwise end the process in Xlib's default
//   error handler;
// - the connection to the display lost (the client killed with xkill, the server gone), after
//   which Xlib would end the process: here the connection is left dead and the app quits in
//   its own way.
// Xlib's error handlers are plain functions of the process, so what they record is
// process-wide: one window is watched at a time. On other video drivers, or in a build
// without X11, nothing is watched and every query answers "not known".
#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct PlatformEvent;

class X11WindowWatch {
  public:
    // Starts watching `window` when it is an X11 window (installs the error handlers, asks the
    // X server for the window's size and SDL for the window-system messages). `width` x
    // `height` is SDL's figure, taken when the server gives none.
    void Watch(SDL_Window* window, int width, int height);
    // Sends the errors still in flight on the window's connection to the handlers: before the
    // toolkit's video part shuts down.
    void Flush();
    // Gives Xlib its handlers back: after the toolkit's video part has shut down, so that the
    // errors its last requests (on any of its connections) bring are still this watch's.
    void Stop();
    bool Watching() const { return watching; }
    // The window's real size as the X server last told it; false when not watching.
    bool RealSize(int& width, int& height) const;

    // The SDL backend's event pump shows every SDL event here first. Pass: translate it as
    // usual. Drop: not one for the engine (a window-system message, or SDL's own figure of
    // the watched window's size, which the server's word replaces). Size: `out` tells the
    // watched window's new real size.
    enum class Filtered { Pass, Drop, Size };
    static Filtered Filter(const SDL_Event& event, PlatformEvent& out);

    // The window was destroyed by someone else (it may no longer be drawn to).
    static bool WindowGone();
    // The display connection is dead: no X call may be made any more.
    static bool DisplayLost();

  private:
    // Reads one window-system message; true when it told a new real size of the window.
    bool HandleMessage(const SDL_Event& event);

    bool watching = false;
    uint32_t windowId = 0;  // SDL's id of the watched window
    int realWidth = 0, realHeight = 0;
};

}  // namespace engine
