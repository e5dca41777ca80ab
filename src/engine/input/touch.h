#pragma once
// One finger on the screen as the frame sees it. Positions are window pixels with (0, 0) at
// the bottom-left, like images and Camera::ScreenToWorldPoint.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;  // 2 for the second of two quick taps at one place
};

}  // namespace engine
