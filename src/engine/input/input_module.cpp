/*
 * Gives each platform finger a small id and passes touches, mouse and keys to Input in bottom-left
 * window pixels. HandleEvent feeds Input's queue as events arrive, and PollEvents then has Input
 * build the frame from it. `slots` ties a finger to its id from press to lift.
 */
#include "engine/input/input_module.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/services/screen.h"

namespace engine {

namespace {
// With a height of 600 the top row, y 0, becomes 599 and the bottom row, 599, becomes 0.
glm::vec2 WindowPixel(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y)};
}
glm::vec2 FingerPixel(float nx, float ny) {
    return {nx * static_cast<float>(Screen::Width()),
            (1.0f - ny) * static_cast<float>(Screen::Height())};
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

// Without `create` an unknown finger gives -1, so a motion or lift whose press was not seen is
// dropped.
int InputModule::SlotFor(int64_t device, int64_t finger, bool create) {
    for (const FingerSlot& s : slots)
        if (s.touchDevice == device && s.finger == finger) return s.id;
    if (!create) return -1;
    int id = 0;
    // Both tests are needed: a script can hold an id that has no slot here, and a slot reserves
    // its id as soon as it is added. With 0 held by a script and 1 in a slot, the new finger gets
    // 2.
    while (Input::IsFingerDown(id) ||
           std::any_of(slots.begin(), slots.end(), [&](const FingerSlot& s) { return s.id == id; }))
        ++id;
    slots.push_back({device, finger, id});
    return id;
}

void InputModule::HandleEvent(const PlatformEvent& e) {
    using Type = PlatformEvent::Type;
    switch (e.type) {
        case Type::FingerDown: {
            int id = SlotFor(e.touchDevice, e.finger, true);
            Input::InjectTouch(id, FingerPixel(e.x, e.y), TouchPhase::Began);
            break;
        }
        case Type::FingerMotion: {
            int id = SlotFor(e.touchDevice, e.finger, false);
            if (id >= 0) Input::InjectTouch(id, FingerPixel(e.x, e.y), TouchPhase::Moved);
            break;
        }
        case Type::FingerUp: {
            int id = SlotFor(e.touchDevice, e.finger, false);
            if (id < 0) break;
            Input::InjectTouch(id, FingerPixel(e.x, e.y), TouchPhase::Ended);
            // Frees the id, which would otherwise stay taken until Shutdown.
            std::erase_if(slots, [&](const FingerSlot& s) { return s.id == id; });
            break;
        }
        case Type::MouseMotion:
            Input::InjectMousePosition(WindowPixel(e.mouseX, e.mouseY));
            break;
        case Type::MouseButtonDown:
        case Type::MouseButtonUp:
            Input::InjectMouseButton(e.button, e.type == Type::MouseButtonDown,
                                     WindowPixel(e.mouseX, e.mouseY));
            break;
        case Type::MouseWheel:
            Input::InjectScroll({e.wheelX, e.wheelY});
            break;
        case Type::KeyDown:
            // Auto-repeats of a held key are dropped, so one press is queued once.
            if (!e.repeat) Input::InjectKey(static_cast<KeyCode>(e.key), true);
            break;
        case Type::KeyUp:
            Input::InjectKey(static_cast<KeyCode>(e.key), false);
            break;
        default:
            break;
    }
}

void InputModule::PollEvents() {
    Input::NewFrame();
}

}  // namespace engine
