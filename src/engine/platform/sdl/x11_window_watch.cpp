#include "engine/platform/sdl/x11_window_watch.h"

#include <SDL.h>

#include <atomic>

#include "engine/core/platform_event.h"

#if JOY_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {

// Set from Xlib's handlers, which know no object of ours.
std::atomic<bool> windowGone{false};
std::atomic<bool> displayLost{false};
// The watch whose window the event pump's messages are about (main thread only).
X11WindowWatch* active = nullptr;

#if JOY_HAVE_X11
std::atomic<unsigned long> watchedWindow{0};
Display* watchedDisplay = nullptr;  // main thread only
XErrorHandler previousErrorHandler = nullptr;

// An error about the watched window means it is gone (BadWindow, BadDrawable and the like
// for every request still on its way); once it is gone, the requests SDL makes for it before
// the app has quit fail too. Every other error goes to the handler that was there before.
int OnError(Display* display, XErrorEvent* error) {
    const unsigned long window = watchedWindow.load();
    if (window != 0 && (error->resourceid == window || windowGone.load())) {
        windowGone = true;
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

#if JOY_HAVE_X11_IO_EXIT_HANDLER
XIOErrorHandler previousIOErrorHandler = nullptr;

int OnIOError(Display*) {
    displayLost = true;
    return 0;
}

// Returning leaves the connection marked dead instead of ending the process; every later
// Xlib call on it returns at once.
void OnIOExit(Display*, void*) {
    displayLost = true;
}
#endif
#endif

}  // namespace

void X11WindowWatch::Watch(SDL_Window* window, int width, int height) {
#if JOY_HAVE_X11
    if (watching || !window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    windowGone = false;
    displayLost = false;
    previousErrorHandler = XSetErrorHandler(OnError);
#if JOY_HAVE_X11_IO_EXIT_HANDLER
    previousIOErrorHandler = XSetIOErrorHandler(OnIOError);
    XSetIOErrorExitHandler(watchedDisplay, OnIOExit, nullptr);
#endif
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    windowId = SDL_GetWindowID(window);
    active = this;
    realWidth = width;
    realHeight = height;
    // The X server's own figure: a window made full screen at once is SDL's display size to
    // SDL, whatever became of it.
    Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(watchedDisplay, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                     &depth) &&
        w > 0 && h > 0) {
        realWidth = static_cast<int>(w);
        realHeight = static_cast<int>(h);
    }
    watching = true;
#else
    (void)window;
    (void)width;
    (void)height;
#endif
}

void X11WindowWatch::Flush() {
#if JOY_HAVE_X11
    if (!watching) return;
    // No more messages: the window is going.
    if (active == this) active = nullptr;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    // The errors of the last requests (those of destroying a window that is gone) reach this
    // watch's handler, not the default one that would end the process.
    if (watchedDisplay && !displayLost.load()) XSync(watchedDisplay, False);
#endif
}

void X11WindowWatch::Stop() {
#if JOY_HAVE_X11
    if (!watching) return;
    watching = false;
    // Xlib's handlers go back to what was there before, unless the toolkit has set others on
    // its way out; no call here reaches a display (the toolkit may have closed them).
    const XErrorHandler current = XSetErrorHandler(previousErrorHandler);
    if (current != OnError) XSetErrorHandler(current);
#if JOY_HAVE_X11_IO_EXIT_HANDLER
    const XIOErrorHandler currentIO = XSetIOErrorHandler(previousIOErrorHandler);
    if (currentIO != OnIOError) XSetIOErrorHandler(currentIO);
#endif
    watchedWindow = 0;
    watchedDisplay = nullptr;
#endif
}

X11WindowWatch::Filtered X11WindowWatch::Filter(const SDL_Event& event, PlatformEvent& out) {
    if (!active) return Filtered::Pass;
    if (event.type == SDL_SYSWMEVENT) {
        if (!active->HandleMessage(event)) return Filtered::Drop;
        out = {};
        out.type = PlatformEvent::Type::WindowSizeChanged;
        out.windowId = active->windowId;
        out.width = active->realWidth;
        out.height = active->realHeight;
        return Filtered::Size;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event.window.windowID == active->windowId)
        return Filtered::Drop;
    return Filtered::Pass;
}

bool X11WindowWatch::HandleMessage(const SDL_Event& event) {
#if JOY_HAVE_X11
    if (!watching || event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    const unsigned long window = watchedWindow.load();
    if (x.type == DestroyNotify && x.xdestroywindow.window == window) {
        windowGone = true;
        return false;
    }
    if (x.type != ConfigureNotify || x.xconfigure.window != window) return false;
    if (x.xconfigure.width <= 0 || x.xconfigure.height <= 0) return false;
    if (x.xconfigure.width == realWidth && x.xconfigure.height == realHeight) return false;
    realWidth = x.xconfigure.width;
    realHeight = x.xconfigure.height;
    return true;
#else
    (void)event;
    return false;
#endif
}

bool X11WindowWatch::RealSize(int& width, int& height) const {
    if (!watching) return false;
    width = realWidth;
    height = realHeight;
    return true;
}

bool X11WindowWatch::WindowGone() {
    return windowGone.load();
}

bool X11WindowWatch::DisplayLost() {
    return displayLost.load();
}

}  // namespace engine
