#include "engine/input/input_module.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/services/screen.h"

namespace engine {

namespace {
glm::vec2 WindowPixel(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y)};
}
glm::vec2 FingerPixel(float nx, float ny) {
    return {nx * static_cast<float>(Screen::Width()),
            (1.0f - ny) * static_cast<float>(Screen::Height())};
}
int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton;
    }
}
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return KeyCode::Escape;
    return static_cast<KeyCode>(key);
}
}  // namespace

void InputModule::Startup() {
    Input::Reset();
    slots.clear();
}

void InputModule::Shutdown() {
    Input::Reset();
    slots.clear();
}

int InputModule::SlotFor(int64_t device, int64_t finger, bool create) {
    for (const FingerSlot& s : slots)
        if (s.touchDevice == device && s.sdlFinger == finger) return s.id;
    if (!create) return -1;
    int id = 0;
    while (Input::IsFingerDown(id) ||
           std::any_of(slots.begin(), slots.end(), [&](const FingerSlot& s) { return s.id == id; }))
        ++id;
    slots.push_back({device, finger, id});
    return id;
}

void InputModule::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN: {
            int id = SlotFor(e.tfinger.touchId, e.tfinger.fingerId, true);
            Input::InjectTouch(id, FingerPixel(e.tfinger.x, e.tfinger.y), TouchPhase::Began);
            break;
        }
        case SDL_FINGERMOTION: {
            int id = SlotFor(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (id >= 0)
                Input::InjectTouch(id, FingerPixel(e.tfinger.x, e.tfinger.y), TouchPhase::Moved);
            break;
        }
        case SDL_FINGERUP: {
            int id = SlotFor(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (id < 0) break;
            Input::InjectTouch(id, FingerPixel(e.tfinger.x, e.tfinger.y), TouchPhase::Ended);
            std::erase_if(slots, [&](const FingerSlot& s) { return s.id == id; });
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMousePosition(WindowPixel(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMouseButton(MouseButtonIndex(e.button.button),
                                     e.type == SDL_MOUSEBUTTONDOWN,
                                     WindowPixel(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) Input::InjectKey(ToKeyCode(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            Input::InjectKey(ToKeyCode(e.key.keysym.sym), false);
            break;
        default:
            break;
    }
}

void InputModule::PollEvents() {
    Input::NewFrame();
}

}  // namespace engine
