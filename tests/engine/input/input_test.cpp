// Touch phases, the simulated mouse touch and keys, as the frame sees them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;

class InputTest : public enginetest::EngineFixture {
  protected:
    // Injected events show up in the queries after NewFrame, so a test injects first and then
    // calls this. The clock moves by 1/60 s before the input is read.
    void Frame() {
        engine::Time::AdvanceFrame(1.0 / 60.0);
        Input::NewFrame();
    }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnded) {
    Input::InjectTouch(4, {10, 20}, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // No event arrived for the finger in this frame, yet it is still down, so it is reported as
    // Stationary rather than dropped.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(4, {15, 20}, TouchPhase::Moved);
    Input::InjectTouch(4, {16, 22}, TouchPhase::Moved);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Both moves fall into one frame and are merged: the delta runs from the last seen position to
    // the newest, (16, 22) - (10, 20) = (6, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(6, 2));
    Input::InjectTouch(4, {16, 22}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended is shown for exactly one frame. The next one drops the touch from the list.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndLiftInOneFrameAreSeenOverTwoFrames) {
    Input::InjectTouch(0, {5, 5}, TouchPhase::Began);
    Input::InjectTouch(0, {5, 5}, TouchPhase::Ended);
    // All three events share a finger id, and a frame shows one phase at a time, so they take
    // three frames to come out.
    Input::InjectTouch(0, {9, 9}, TouchPhase::Began);  // a second tap queued behind the first
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(9, 9));
    // The two presses come out two frames apart, about 33 ms, and 4 px apart on each axis.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);  // quick and close: a double tap
}

TEST_F(InputTest, AFingerThatMovesInTheFrameItWentDownBeginsWhereItTouched) {
    Input::InjectTouch(2, {100, 50}, TouchPhase::Began);
    Input::InjectTouch(2, {125, 50}, TouchPhase::Moved);
    Input::InjectTouch(2, {150, 50}, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(150, 50));
    // The movement held back from the first frame is not lost: 150 - 100 = 50 px arrive in the
    // second one.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50, 0));
}

TEST_F(InputTest, LeftMouseButtonIsTouchZeroUnlessSimulationIsOff) {
    Input::InjectMouseButton(0, true, {100, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The button is still held, so moving the mouse also moves the simulated touch.
    Input::InjectMousePosition({120, 50});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(120, 50, 0));
    Input::InjectMouseButton(0, false, {120, 50});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // This frame also lets the touch that just ended leave the list, so the count below concerns
    // the new presses alone.
    Input::SetSimulateMouseWithTouches(false);
    Frame();
    Input::InjectMouseButton(0, true, {1, 1});
    Input::InjectMouseButton(1, true, {1, 1});  // the right button never was a touch
    Input::InjectScroll({0, 2});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 2));
    // Scroll belongs to a single frame: without new input the delta falls back to zero, unlike a
    // held button.
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, KeysDownHeldAndUp) {
    Input::InjectKey(engine::KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    // The key is still held but its press is one frame old, so GetKeyDown turns false while GetKey
    // stays true.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
    Input::InjectKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Escape));
    EXPECT_EQ(engine::KeyCodeFromName("back"), engine::KeyCode::Escape);
    EXPECT_EQ(engine::KeyCodeFromName("Q"), engine::KeyCode::Q);
    EXPECT_EQ(engine::KeyCodeFromName("F11"), engine::KeyCode::F11);
    // An unknown name gives an empty optional, not some default key.
    EXPECT_FALSE(engine::KeyCodeFromName("Hyper").has_value());
}

}  // namespace
