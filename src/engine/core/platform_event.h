#pragma once
// One event from the platform (the window system, the browser): what the engine's modules
// receive in frame step 1, whichever backend made it. Window coordinates have (0, 0) at the
// top-left, as the platforms give them; the input module turns them the engine's way up.
#include <cstdint>

namespace engine {

struct PlatformEvent {
    // The numbers are part of the contract with the web page's script, which sends them.
    enum class Type {
        Quit = 0,
        WindowSizeChanged = 1,  // width, height: the window's new size in frame pixels
        WindowExposed = 2,      // the window's picture was lost: draw it again
        WindowRestored = 3,
        FingerDown = 4,  // touchDevice, finger; x, y from 0 to 1 across the window
        FingerMotion = 5,
        FingerUp = 6,
        MouseMotion = 7,      // mouseX, mouseY in window pixels (never a finger's made-up mouse)
        MouseButtonDown = 8,  // button: 0 left, 1 right, 2 middle; mouseX, mouseY
        MouseButtonUp = 9,
        MouseWheel = 10,  // wheelX, wheelY
        KeyDown = 11,     // key (an engine::KeyCode value), repeat
        KeyUp = 12,
        WillEnterBackground = 13,  // the app is about to be hidden: keep what the user made
        DidEnterForeground = 14,
    };

    Type type = Type::Quit;
    uint32_t windowId = 0;  // window events: which window
    int width = 0, height = 0;
    int64_t touchDevice = 0, finger = 0;
    float x = 0, y = 0;
    int mouseX = 0, mouseY = 0;
    int button = 0;
    float wheelX = 0, wheelY = 0;
    int32_t key = 0;
    bool repeat = false;
};

}  // namespace engine
