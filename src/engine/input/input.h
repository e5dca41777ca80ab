#pragma once
// The frame's input: touches, the mouse and keys. Raw input (platform events through the
// InputModule, or injected by scripts, bots and tests) queues up between frames; NewFrame
// (the InputModule's PollEvents, end of frame step 1) turns the queue into this frame's view:
//  - a touch that went down is Began for one frame (its delta 0), then Moved when its
//    position changed since the last frame, else Stationary; it is Ended (or Canceled) for
//    one frame and gone the frame after;
//  - a press and a release that arrive in one frame are seen over two frames (Began, then
//    Ended), so a quick tap is never lost;
//  - with simulateMouseWithTouches (the default) the left mouse button held down is the
//    touch with fingerId 0.
// `Input` is the front door onto the run's InputState (engine/input/input_state.h): main
// thread only.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
  public:
    static int touchCount() { return static_cast<int>(S().frameTouches.size()); }
    // Index 0..touchCount()-1 in the order the S().fingers went down; outside that a default Touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return S().frameTouches; }

    // Window pixels, (0, 0) at the bottom-left; z is 0.
    static glm::vec3 mousePosition() { return {S().mousePos, 0.0f}; }
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement of this frame (y > 0: away from the user).
    static glm::vec2 mouseScrollDelta() { return S().scrollDelta; }
    static bool mousePresent() { return S().mouseSeen; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The left mouse button is touch 0 (true by default).
    static bool simulateMouseWithTouches() { return S().simulateMouseWithTouches; }
    static void SetSimulateMouseWithTouches(bool simulate) {
        S().simulateMouseWithTouches = simulate;
    }

    // --- raw input: the InputModule, scripts, bots and tests ---
    // Began: the finger goes down; Moved or Stationary: it is at `position`; Ended/Canceled:
    // it lifts there. Moves and lifts of a finger that is not down are ignored.
    static void InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    static void InjectMousePosition(glm::vec2 position);
    static void InjectMouseButton(int button, bool down, glm::vec2 position);
    static void InjectScroll(glm::vec2 delta);
    static void InjectKey(KeyCode key, bool down);
    // The smallest finger id no finger (down, or queued to go down) uses.
    static int FreeFingerId();
    static bool IsFingerDown(int fingerId);

    // Builds this frame's view from the queue (see above).
    static void NewFrame();
    // Forgets everything (start of a run, tests).
    static void Reset();

  private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct RawTouch {
        RawKind kind;
        int id;
        glm::vec2 position;
    };
    struct Finger {
        int id;
        glm::vec2 position, framePosition;
        bool ended = false, canceled = false, began = false;
        int tapCount = 1;
    };
    struct RawKey {
        KeyCode key;
        bool down;
    };
    static bool ApplyTouch(const RawTouch& raw);

  public:
    // Everything above, for one run (a member of the run's InputState).
    struct State {
        std::vector<RawTouch> touchQueue, touchLeftover;
        std::vector<Finger> fingers;
        std::vector<Touch> frameTouches;
        std::vector<RawKey> keyQueue;
        std::vector<KeyCode> keysHeld, keysDown, keysUp;
        std::vector<int> blockedIds;
        glm::vec2 mousePos{0.0f}, scrollDelta{0.0f}, pendingScroll{0.0f};
        unsigned mouseHeld = 0, mouseDown = 0, mouseUp = 0;
        unsigned pendingMouseDown = 0, pendingMouseUp = 0, rawMouseHeld = 0;
        bool mouseSeen = false;
        bool simulateMouseWithTouches = true;
        // The last lift, for counting taps.
        glm::vec2 lastTapPosition{0.0f};
        double lastTapTime = -1.0;
        int lastTapCount = 0;
    };

  private:
    static State& S();
};

}  // namespace engine
