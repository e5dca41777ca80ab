// The desktop backend's events: what SDL reports reaches the modules as the engine's events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/key_code.h"
#include "engine/platform/platform.h"

using namespace engine;
using Type = PlatformEvent::Type;

namespace {

// Holds SDL's event subsystem open for one scope. SDL counts these starts, so each constructor
// call must be matched by the destructor's quit, or the subsystem would still be running for later
// tests.
struct EventsOn {
    EventsOn() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~EventsOn() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

// The touch device is fixed at 7, which is why the table expects "7/11" for finger 11. Positions
// are fractions of the window, as SDL reports touches.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// `which` is the mouse's id; SDL_TOUCH_MOUSEID there marks a click that SDL derived from a touch.
SDL_Event Button(Uint32 type, Uint8 button, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
// The window id is fixed at 3, matched by "window 3" in the table. For a size change data1 and
// data2 are width and height; for a move SDL defines them as the position.
SDL_Event Window(Uint8 event, int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = 3;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// An event as one line, so that a table can say what each SDL event must become.
std::string Describe(const PlatformEvent& e) {
    switch (e.type) {
        case Type::FingerDown:
        case Type::FingerMotion:
        case Type::FingerUp:
            // to_string writes six decimals and substr keeps four characters, so 0.25 gives
            // "0.250000" and then "0.25". This cuts rather than rounds, and suits values from 0 up
            // to 10.
            return std::string(e.type == Type::FingerDown ? "down"
                               : e.type == Type::FingerUp ? "up"
                                                          : "move") +
                   " " + std::to_string(e.touchDevice) + "/" + std::to_string(e.finger) + " " +
                   std::to_string(e.x).substr(0, 4) + "," + std::to_string(e.y).substr(0, 4);
        case Type::MouseButtonDown:
        case Type::MouseButtonUp:
            // The number is the engine's, not SDL's: SDL counts right as 3 and middle as 2, while
            // the table expects 1 and 2.
            return std::string(e.type == Type::MouseButtonDown ? "press " : "release ") +
                   std::to_string(e.button) + " at " + std::to_string(e.mouseX) + "," +
                   std::to_string(e.mouseY);
        case Type::MouseMotion:
            return "mouse at " + std::to_string(e.mouseX) + "," + std::to_string(e.mouseY);
        case Type::KeyDown:
        case Type::KeyUp:
            return std::string(e.type == Type::KeyDown ? "key down " : "key up ") +
                   std::to_string(e.key) + (e.repeat ? " repeat" : "");
        case Type::WindowSizeChanged:
            return "window " + std::to_string(e.windowId) + " size " + std::to_string(e.width) +
                   "x" + std::to_string(e.height);
        case Type::WindowExposed:
            return "window " + std::to_string(e.windowId) + " exposed";
        case Type::WillEnterBackground:
            return "to background";
        case Type::DidEnterForeground:
            return "to foreground";
        case Type::Quit:
            return "quit";
        // No table row expects this text, so an event of an unlisted type fails the comparison.
        default:
            return "other";
    }
}

}  // namespace

TEST(SdlPlatform, EventsReachTheEngineInItsOwnForm) {
    EventsOn events;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;  // made up from a finger: dropped
    // Each row pairs one SDL event with its description; an empty string means that polling must
    // yield nothing.
    const std::pair<SDL_Event, std::string> cases[] = {
        {Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f), "down 7/11 0.25,0.50"},
        {Finger(SDL_FINGERMOTION, 11, 0.5f, 0.75f), "move 7/11 0.50,0.75"},
        {Finger(SDL_FINGERUP, 11, 0.5f, 0.75f), "up 7/11 0.50,0.75"},
        {motion, ""},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 1, 2), ""},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 30, 40), "press 1 at 30,40"},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 5, 6), "release 2 at 5,6"},
        {Key(SDL_KEYDOWN, SDLK_AC_BACK, 0),
         "key down " + std::to_string(int(KeyCode::Escape))},  // the back button
        {Key(SDL_KEYDOWN, SDLK_SPACE, 1), "key down 32 repeat"},
        {Key(SDL_KEYUP, SDLK_F11, 0), "key up " + std::to_string(int(KeyCode::F11))},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300), "window 3 size 400x300"},
        {Window(SDL_WINDOWEVENT_EXPOSED, 0, 0), "window 3 exposed"},
        {Window(SDL_WINDOWEVENT_MOVED, 10, 10), ""},
        {Plain(SDL_APP_WILLENTERBACKGROUND), "to background"},
        {Plain(SDL_APP_DIDENTERFOREGROUND), "to foreground"},
        {Plain(SDL_QUIT), "quit"},
    };
    for (const auto& [sdl, expected] : cases) {
        SCOPED_TRACE(expected.empty() ? "dropped" : expected);
        // SDL_PushEvent takes a non-const pointer and stamps the event's time, so it gets a copy
        // of the const row.
        SDL_Event copy = sdl;
        // 1 means queued, 0 filtered out and a negative value an error. Without a queued event the
        // polls below would prove nothing, so the test stops.
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
        PlatformEvent event;
        if (expected.empty()) {
            EXPECT_FALSE(platform::PollEvent(event)) << Describe(event);
        } else {
            ASSERT_TRUE(platform::PollEvent(event));
            EXPECT_EQ(Describe(event), expected);
        }
        // Also shows the queue is drained, so nothing left over can be mistaken for the next row's
        // result.
        EXPECT_FALSE(platform::PollEvent(event)) << "one event in, at most one out";
    }
}

// There is deliberately no EventsOn here: polling must report no event while this test has not
// started the subsystem.
TEST(SdlPlatform, NoEventsBeforeTheWindowSystemStarts) {
    PlatformEvent event;
    EXPECT_FALSE(platform::PollEvent(event));
}
