#include "engine/input/input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/time.h"

namespace engine {

namespace {
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40.0f;

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return frameTouches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 8 && (mouseHeld & (1u << button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 8 && (mouseDown & (1u << button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 8 && (mouseUp & (1u << button));
}

bool Input::GetKey(KeyCode key) { return Contains(keysHeld, key) || Contains(keysDown, key); }
bool Input::GetKeyDown(KeyCode key) { return Contains(keysDown, key); }
bool Input::GetKeyUp(KeyCode key) { return Contains(keysUp, key); }

void Input::InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    RawKind kind = RawKind::Move;
    if (phase == TouchPhase::Began) kind = RawKind::Down;
    if (phase == TouchPhase::Ended) kind = RawKind::Up;
    if (phase == TouchPhase::Canceled) kind = RawKind::Cancel;
    touchQueue.push_back({kind, fingerId, position});
}

void Input::InjectMousePosition(glm::vec2 position) {
    mouseSeen = true;
    mousePos = position;
    if (simulateMouseWithTouches && (rawMouseHeld & 1u)) InjectTouch(0, position, TouchPhase::Moved);
}

void Input::InjectMouseButton(int button, bool down, glm::vec2 position) {
    if (button < 0 || button >= 8) return;
    mouseSeen = true;
    mousePos = position;
    unsigned bit = 1u << button;
    if (down == static_cast<bool>(rawMouseHeld & bit)) return;  // a repeat changes nothing
    if (down) {
        rawMouseHeld |= bit;
        pendingMouseDown |= bit;
    } else {
        rawMouseHeld &= ~bit;
        pendingMouseUp |= bit;
    }
    if (button == 0 && simulateMouseWithTouches)
        InjectTouch(0, position, down ? TouchPhase::Began : TouchPhase::Ended);
}

void Input::InjectScroll(glm::vec2 delta) { pendingScroll += delta; }

void Input::InjectKey(KeyCode key, bool down) { keyQueue.push_back({key, down}); }

bool Input::IsFingerDown(int fingerId) {
    bool down = false;
    for (const Finger& f : fingers)
        if (f.id == fingerId && !f.ended) down = true;
    // The queue decides what the next frame sees.
    for (const RawTouch& r : touchQueue)
        if (r.id == fingerId) down = r.kind == RawKind::Down ? true : r.kind == RawKind::Move ? down : false;
    return down;
}

int Input::FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = IsFingerDown(id);
        for (const RawTouch& r : touchQueue) used = used || r.id == id;
        if (!used) return id;
    }
}

bool Input::ApplyTouch(const RawTouch& raw) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == raw.id; });
    switch (raw.kind) {
        case RawKind::Down: {
            if (it != fingers.end()) {
                // Down again after a lift this frame: the next frame sees it.
                if (it->ended) return false;
                it->position = raw.position;  // a lost lift: the finger just moves
                return true;
            }
            Finger f{raw.id, raw.position, raw.position};
            f.began = true;
            double now = Time::unscaledTime();
            if (lastTapTime >= 0 && now - lastTapTime <= kMultiTapSeconds &&
                glm::distance(lastTapPosition, raw.position) <= kMultiTapPixels)
                f.tapCount = lastTapCount + 1;
            fingers.push_back(f);
            return true;
        }
        case RawKind::Move:
            if (it == fingers.end() || it->ended) return true;  // nothing down: ignored
            it->position = raw.position;
            return true;
        case RawKind::Up:
        case RawKind::Cancel:
            if (it == fingers.end() || it->ended) return true;
            // A lift in the frame the finger went down waits a frame, so Began is seen.
            if (it->began) return false;
            it->position = raw.position;
            it->ended = true;
            it->canceled = raw.kind == RawKind::Cancel;
            if (!it->canceled) {
                lastTapTime = Time::unscaledTime();
                lastTapPosition = raw.position;
                lastTapCount = it->tapCount;
            }
            return true;
    }
    return true;
}

void Input::NewFrame() {
    // Touches that ended last frame are gone now.
    std::erase_if(fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : fingers) {
        f.framePosition = f.position;
        f.began = false;
    }

    // Queued input of a finger after one that must wait for the next frame waits too, so
    // each finger's input keeps its order.
    touchLeftover.clear();
    blockedIds.clear();
    for (const RawTouch& raw : touchQueue) {
        if (Contains(blockedIds, raw.id) || !ApplyTouch(raw)) {
            touchLeftover.push_back(raw);
            if (!Contains(blockedIds, raw.id)) blockedIds.push_back(raw.id);
        }
    }
    std::swap(touchQueue, touchLeftover);

    frameTouches.clear();
    for (const Finger& f : fingers) {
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
                t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        frameTouches.push_back(t);
    }

    mouseDown = pendingMouseDown;
    mouseUp = pendingMouseUp;
    mouseHeld = rawMouseHeld;
    pendingMouseDown = pendingMouseUp = 0;
    scrollDelta = pendingScroll;
    pendingScroll = glm::vec2(0.0f);

    keysDown.clear();
    keysUp.clear();
    for (const RawKey& k : keyQueue) {
        if (k.down) {
            if (!Contains(keysHeld, k.key)) {
                keysHeld.push_back(k.key);
                keysDown.push_back(k.key);
            }
        } else if (Contains(keysHeld, k.key) || Contains(keysDown, k.key)) {
            std::erase(keysHeld, k.key);
            keysUp.push_back(k.key);
        }
    }
    keyQueue.clear();
}

void Input::Reset() {
    touchQueue.clear();
    touchLeftover.clear();
    fingers.clear();
    frameTouches.clear();
    keyQueue.clear();
    keysHeld.clear();
    keysDown.clear();
    keysUp.clear();
    mousePos = scrollDelta = pendingScroll = glm::vec2(0.0f);
    mouseHeld = mouseDown = mouseUp = pendingMouseDown = pendingMouseUp = rawMouseHeld = 0;
    mouseSeen = false;
    lastTapTime = -1.0;
    lastTapCount = 0;
    simulateMouseWithTouches = true;
}

}  // namespace engine
