/*
 * Turns input events that arrive at any moment into a picture that stays fixed for a whole frame.
 * The Inject methods only queue or collect events; NewFrame, run once a frame, applies them and
 * fills the lists and masks that the Get methods read. Touches pass through ApplyTouch, which can
 * hold an event back so that a quick tap still shows its beginning and its end in separate frames.
 * With simulateMouseWithTouches set, the left mouse button also feeds the touch queue as finger 0.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

Input::State& Input::S() {
    return InputState::Current().input;
}

namespace {
// Limits for a further tap, measured from the last lift to the next touch down, in time and in
// distance.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40.0f;

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

// An index out of range gives a default Touch, so a caller may ask without checking the count.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return S().frameTouches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 8 && (S().mouseHeld & (1u << button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 8 && (S().mouseDown & (1u << button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 8 && (S().mouseUp & (1u << button));
}

// keysDown is checked too, because a key pressed and released between two frames has already left
// keysHeld but should read as held for that frame.
bool Input::GetKey(KeyCode key) {
    return Contains(S().keysHeld, key) || Contains(S().keysDown, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Contains(S().keysDown, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Contains(S().keysUp, key);
}

void Input::InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    // Moved and Stationary both stay a Move.
    RawKind kind = RawKind::Move;
    if (phase == TouchPhase::Began) kind = RawKind::Down;
    if (phase == TouchPhase::Ended) kind = RawKind::Up;
    if (phase == TouchPhase::Canceled) kind = RawKind::Cancel;
    S().touchQueue.push_back({kind, fingerId, position});
}

void Input::InjectMousePosition(glm::vec2 position) {
    S().mouseSeen = true;
    S().mousePos = position;
    // Tests the raw mask, not mouseHeld, so drags count from the moment of the press rather than
    // from the next frame.
    if (S().simulateMouseWithTouches && (S().rawMouseHeld & 1u))
        InjectTouch(0, position, TouchPhase::Moved);
}

void Input::InjectMouseButton(int button, bool down, glm::vec2 position) {
    if (button < 0 || button >= 8) return;
    S().mouseSeen = true;
    S().mousePos = position;
    unsigned bit = 1u << button;
    if (down == static_cast<bool>(S().rawMouseHeld & bit)) return;  // a repeat changes nothing
    if (down) {
        S().rawMouseHeld |= bit;
        // Collected apart from the raw state, so a press and a release between two frames both
        // reach the next one.
        S().pendingMouseDown |= bit;
    } else {
        S().rawMouseHeld &= ~bit;
        S().pendingMouseUp |= bit;
    }
    if (button == 0 && S().simulateMouseWithTouches)
        InjectTouch(0, position, down ? TouchPhase::Began : TouchPhase::Ended);
}

void Input::InjectScroll(glm::vec2 delta) {
    S().pendingScroll += delta;
}

void Input::InjectKey(KeyCode key, bool down) {
    S().keyQueue.push_back({key, down});
}

// Starts from the finger's state in the current frame and replays its queued events over it: a
// Down sets it, a Move keeps it, a lift or cancel clears it.
bool Input::IsFingerDown(int fingerId) {
    bool down = false;
    for (const Finger& f : S().fingers)
        if (f.id == fingerId && !f.ended) down = true;
    // The queue decides what the next frame sees.
    for (const RawTouch& r : S().touchQueue)
        if (r.id == fingerId)
            down = r.kind == RawKind::Down ? true : r.kind == RawKind::Move ? down : false;
    return down;
}

int Input::FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = IsFingerDown(id);
        // An id with events still queued counts as used even if they end in a lift; otherwise a
        // new finger's events would mix with the old one's.
        for (const RawTouch& r : S().touchQueue) used = used || r.id == id;
        if (!used) return id;
    }
}

// Returns true when the event is dealt with, which includes being ignored, and false when it must
// wait for the next frame.
bool Input::ApplyTouch(const RawTouch& raw) {
    auto it = std::find_if(S().fingers.begin(), S().fingers.end(),
                           [&](const Finger& f) { return f.id == raw.id; });
    switch (raw.kind) {
        case RawKind::Down: {
            if (it != S().fingers.end()) {
                // Down again after a lift this frame: the next frame sees it.
                if (it->ended) return false;
                it->position = raw.position;  // a lost lift: the finger just moves
                return true;
            }
            Finger f{raw.id, raw.position, raw.position};
            f.began = true;
            double now = Time::unscaledTime();
            // Touching 0.2 s after a lift and 30 pixels away continues the count, so a second tap
            // gets the last count plus 1. A negative lastTapTime matches nothing. Unscaled time
            // keeps the limit independent of the time scale.
            if (S().lastTapTime >= 0 && now - S().lastTapTime <= kMultiTapSeconds &&
                glm::distance(S().lastTapPosition, raw.position) <= kMultiTapPixels)
                f.tapCount = S().lastTapCount + 1;
            S().fingers.push_back(f);
            return true;
        }
        case RawKind::Move:
            if (it == S().fingers.end() || it->ended) return true;  // nothing down: ignored
            // A move in the frame the finger went down waits a frame, so that it begins where it
            // touched (a quick stroke would otherwise lose its first stretch).
            if (it->began) return false;
            it->position = raw.position;
            return true;
        case RawKind::Up:
        case RawKind::Cancel:
            if (it == S().fingers.end() || it->ended) return true;
            // A lift in the frame the finger went down waits a frame, so Began is seen.
            if (it->began) return false;
            it->position = raw.position;
            it->ended = true;
            it->canceled = raw.kind == RawKind::Cancel;
            // A canceled touch is no tap and leaves the record of the last one as it was.
            if (!it->canceled) {
                S().lastTapTime = Time::unscaledTime();
                S().lastTapPosition = raw.position;
                S().lastTapCount = it->tapCount;
            }
            return true;
    }
    return true;
}

void Input::NewFrame() {
    // Touches that ended last frame are gone now.
    std::erase_if(S().fingers, [](const Finger& f) { return f.ended; });
    // Must come before the queue is applied: framePosition is the base for this frame's delta, and
    // clearing began lets held-back moves and lifts through.
    for (Finger& f : S().fingers) {
        f.framePosition = f.position;
        f.began = false;
    }

    // Queued input of a finger after one that must wait for the next frame waits too, so
    // each finger's input keeps its order.
    S().touchLeftover.clear();
    S().blockedIds.clear();
    // Down, Move and Up queued together take two frames: the first applies Down, holds Move back
    // and so blocks Up; the second applies both and reports Ended with the whole distance as its
    // delta.
    for (const RawTouch& raw : S().touchQueue) {
        if (Contains(S().blockedIds, raw.id) || !ApplyTouch(raw)) {
            S().touchLeftover.push_back(raw);
            if (!Contains(S().blockedIds, raw.id)) S().blockedIds.push_back(raw.id);
        }
    }
    // What was held back becomes the head of the next frame's queue, ahead of events injected
    // later.
    std::swap(S().touchQueue, S().touchLeftover);

    S().frameTouches.clear();
    for (const Finger& f : S().fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.tapCount = f.tapCount;
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - f.framePosition;
            if (f.ended)
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            else
                t.phase =
                    t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        S().frameTouches.push_back(t);
    }

    S().mouseDown = S().pendingMouseDown;
    S().mouseUp = S().pendingMouseUp;
    // After a press and release between two frames, mouseDown and mouseUp both have the bit while
    // mouseHeld does not.
    S().mouseHeld = S().rawMouseHeld;
    S().pendingMouseDown = S().pendingMouseUp = 0;
    S().scrollDelta = S().pendingScroll;
    S().pendingScroll = glm::vec2(0.0f);

    S().keysDown.clear();
    S().keysUp.clear();
    for (const RawKey& k : S().keyQueue) {
        if (k.down) {
            // A repeated down of a held key is dropped, so GetKeyDown reports only the first
            // press.
            if (!Contains(S().keysHeld, k.key)) {
                S().keysHeld.push_back(k.key);
                S().keysDown.push_back(k.key);
            }
        } else if (Contains(S().keysHeld, k.key) || Contains(S().keysDown, k.key)) {
            std::erase(S().keysHeld, k.key);
            S().keysUp.push_back(k.key);
        }
    }
    S().keyQueue.clear();
}

// Replaces the whole state, so settings such as simulateMouseWithTouches return to their defaults
// along with the queued events.
void Input::Reset() {
    S() = State{};
}

}  // namespace engine
