#pragma once
// Recognises swipes of touches and raises OnSwipe for each. After a swipe the next segment
// starts where it ended, so one long drag can raise several swipes. A move counts once it is
// longer than minSwipeDist pixels on either axis; a diagonal with equal sides is horizontal.
#include "arcade/swipe_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

class SwipeDetection : public engine::Component {
  public:
    glm::vec2 fingerUpPos{0.0f};    // where the current segment began
    glm::vec2 fingerDownPos{0.0f};  // the latest touch position
    float minSwipeDist = 20;
    bool detectSwipeOnlyAfterRelease = false;

    // Raised for every swipe of the run. It starts with one listener that does nothing, so
    // raising it never needs a check.
    static engine::Event<SwipeData>& OnSwipe();

    void Update() override;

    bool IsVerticalSwipe() const;
    void DetectPinch() {}

  private:
    void DetectSwipe();
    bool SwipeDistanceCheckMet() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
};
