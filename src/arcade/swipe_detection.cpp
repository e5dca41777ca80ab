/*
 * Turns touches into swipes and sends them out through the current GameState's event. fingerUpPos
 * holds where the swipe started and fingerDownPos the latest point; Update feeds both, and
 * DetectSwipe compares them.
 */
#include "arcade/swipe_detection.h"

#include <cmath>

#include "arcade/game_state.h"
#include "engine/input/input.h"

void SwipeDetection::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                fingerUpPos = touch.position;
                fingerDownPos = touch.position;
                break;
            case engine::TouchPhase::Moved:
                // When swipes may be reported before release, one long drag can give several.
                if (!detectSwipeOnlyAfterRelease) {
                    fingerDownPos = touch.position;
                    DetectSwipe();
                }
                break;
            case engine::TouchPhase::Ended:
                fingerDownPos = touch.position;
                DetectSwipe();
                break;
            default:
                break;
        }
    }
}

float SwipeDetection::VerticalMovementDistance() const {
    return std::abs(fingerDownPos.y - fingerUpPos.y);
}
float SwipeDetection::HorizontalMovementDistance() const {
    return std::abs(fingerDownPos.x - fingerUpPos.x);
}

bool SwipeDetection::SwipeDistanceCheckMet() const {
    // Each axis is tested alone and must exceed the minimum: with a minimum of 20, a move of 15 by
    // 15 is no swipe.
    return VerticalMovementDistance() > minSwipeDist || HorizontalMovementDistance() > minSwipeDist;
}

bool SwipeDetection::IsVerticalSwipe() const {
    // Equal distances count as horizontal.
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

void SwipeDetection::DetectSwipe() {
    if (!SwipeDistanceCheckMet()) return;
    SwipeData data;
    data.StartPos = fingerUpPos;
    data.EndPos = fingerDownPos;
    if (IsVerticalSwipe())
        data.Direction =
            fingerDownPos.y - fingerUpPos.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    else
        data.Direction =
            fingerDownPos.x - fingerUpPos.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    OnSwipe().Invoke(data);
    // The next swipe is measured from here, so the distance already reported is not counted again
    // on release.
    fingerUpPos = fingerDownPos;
}

engine::Event<SwipeData>& SwipeDetection::OnSwipe() {
    return GameState::Current().onSwipe;
}
