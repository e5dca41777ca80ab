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
union SDL_Event;
struct SDL_Window;

namespace engine {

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

    // Reads one SDL event; true when it told a new real size of the window.
    bool HandleEvent(const SDL_Event& event);
    // The window's real size as the X server last told it; false when not watching.
    bool RealSize(int& width, int& height) const;

    // The window was destroyed by someone else (it may no longer be drawn to).
    static bool WindowGone();
    // The display connection is dead: no X call may be made any more.
    static bool DisplayLost();

  private:
    bool watching = false;
    int realWidth = 0, realHeight = 0;
};

}  // namespace engine
