// Pointer events from touches: taps, drags, two fingers, used events, raycaster switches,
// hit order and the handler search up the hierarchy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace {

using ::testing::ElementsAre;
using uitest::Recorder;

class PointerEventsTest : public uitest::UIFixture {
  protected:
    std::vector<std::string> log;

    Recorder* Record(engine::UIImage* image) {
        auto* r = image->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

TEST_F(PointerEventsTest, TapGivesDownUpClickAndNoDrag) {
    StartUI();
    Record(AddImage("A", 100, 100, 200, 200));
    Down(0, {150, 150});
    Step();
    Move(0, {153, 152});  // under the drag threshold
    Step();
    Up(0, {153, 152});
    Step();
    EXPECT_THAT(log, ElementsAre("A:down[0]", "A:up[0]", "A:click[0]"));
}

TEST_F(PointerEventsTest, DragGivesBeginDragsAndEndButNoClick) {
    StartUI();
    Record(AddImage("A", 100, 100, 200, 200));
    Down(0, {150, 150});
    Step();
    Move(0, {170, 150});
    Step();
    Step();  // resting: no drag event for a pointer that did not move
    Move(0, {190, 150});
    Step();
    Up(0, {190, 150});
    Step();
    EXPECT_THAT(log, ElementsAre("A:down[0]", "A:begin[0]", "A:drag[0]", "A:drag[0]", "A:up[0]",
                                 "A:end[0]"));
}

TEST_F(PointerEventsTest, ReleaseOutsideThePressedObjectIsNoClick) {
    StartUI();
    Record(AddImage("A", 100, 100, 200, 200));
    Record(AddImage("B", 500, 100, 200, 200));
    Down(0, {150, 150});
    Step();
    Up(0, {600, 150});  // the finger jumps onto B as it lifts: no drag, and B never got the down
    Step();
    EXPECT_THAT(log, ElementsAre("A:down[0]", "A:up[0]"));
}

TEST_F(PointerEventsTest, TwoFingersDragTwoObjectsAtOnce) {
    StartUI();
    Record(AddImage("A", 100, 100, 200, 200));
    Record(AddImage("B", 1000, 100, 200, 200));
    Down(1, {150, 150});
    Down(2, {1050, 150});
    Step();
    Move(1, {150, 250});
    Move(2, {1050, 250});
    Step();
    Up(2, {1050, 250});
    Step();
    Move(1, {150, 300});
    Step();
    Up(1, {150, 300});
    Step();
    EXPECT_THAT(
        log, ElementsAre("A:down[1]", "B:down[2]", "A:begin[1]", "A:drag[1]", "B:begin[2]",
                         "B:drag[2]", "B:up[2]", "B:end[2]", "A:drag[1]", "A:up[1]", "A:end[1]"));
}

TEST_F(PointerEventsTest, EventsGoToTheFirstHandlerUpTheHierarchyAndTheTopmostHit) {
    StartUI();
    engine::UIImage* parent = AddImage("Parent", 100, 100, 400, 400);
    Record(parent);
    AddImage("Child", 0, 0, 100, 100, parent->transform());  // no handler of its own
    Record(AddImage("Over", 200, 200, 300, 300));            // a later sibling: drawn on top
    Tap({150, 150});  // the child's area: the parent takes it
    Tap({250, 250});  // parent and Over overlap: Over is on top
    EXPECT_THAT(log, ElementsAre("Parent:down[0]", "Parent:up[0]", "Parent:click[0]",
                                 "Over:down[0]", "Over:up[0]", "Over:click[0]"));
}

TEST_F(PointerEventsTest, AUsedEventStopsAtTheHandlerThatUsedIt) {
    StartUI();
    engine::UIImage* a = AddImage("A", 100, 100, 200, 200);
    Record(a)->useOn = true;
    Record(a);  // a second handler on the same object
    Tap({150, 150});
    EXPECT_THAT(log, ElementsAre("A:down[0]", "A:up[0]", "A:click[0]"));
}

TEST_F(PointerEventsTest, ASwitchedOffRaycasterSeesNothing) {
    StartUI();
    Record(AddImage("A", 100, 100, 200, 200));
    auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
    raycaster->SetEnabled(false);
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
    raycaster->SetEnabled(true);
    Tap({150, 150});
    EXPECT_THAT(log, ElementsAre("A:down[0]", "A:up[0]", "A:click[0]"));
}

TEST_F(PointerEventsTest, PointerDataCarriesTheHitAndDelta) {
    StartUI(1280, 720);  // a unit is 2/3 of a pixel
    auto* a = AddImage("A", 0, 0, 600, 600);
    struct Probe : engine::Component, engine::IDragHandler {
        engine::PointerEventData last;
        void OnDrag(engine::PointerEventData& e) override { last = e; }
    };
    auto* probe = a->gameObject()->AddComponent<Probe>();
    Down(3, {100, 100});
    Step();
    Move(3, {130, 110});
    Step();
    const engine::PointerEventData& e = probe->last;
    EXPECT_EQ(e.pointerId, 3);
    EXPECT_EQ(e.position, glm::vec2(130, 110));
    EXPECT_EQ(e.delta, glm::vec2(30, 10));
    EXPECT_EQ(e.pressPosition, glm::vec2(100, 100));
    EXPECT_TRUE(e.dragging);
    EXPECT_EQ(e.pointerCurrentRaycast.gameObject.Get(), a->gameObject());
    EXPECT_EQ(e.pointerCurrentRaycast.module.Get(),
              canvas->GetComponent<engine::GraphicRaycaster>());
    EXPECT_EQ(e.pointerCurrentRaycast.worldPosition.x, 130);
    EXPECT_EQ(e.enterEventCamera(), nullptr);  // an overlay
}

}  // namespace
