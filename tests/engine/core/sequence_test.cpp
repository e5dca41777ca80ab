/*
 * Checks coroutine sequences: what each kind of wait holds out for, how a sequence is stopped, and
 * what its handle says afterwards. The coroutines write marks, often with the frame number, to a
 * shared log, and the tests step the engine and compare it. A Runner component owns the sequences,
 * so disabling or destroying it ends them. Steps are 1/60 s, which ties each wait in seconds to a
 * frame number.
 */
#include "engine/core/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> log;

class Runner : public Component {};

// `mark` is taken by value because the coroutine outlives the call that starts it; a reference to
// the caller's temporary string would dangle after the first wait.
Sequence WaitThenMark(float seconds, std::string mark) {
    co_await WaitForSeconds{seconds};
    log.push_back(mark + "@" + std::to_string(Time::frameCount()));
}

Sequence WaitRealtime(float seconds, std::string mark) {
    co_await WaitForSecondsRealtime{seconds};
    log.push_back(mark);
}

Sequence FramesAndEnd() {
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    log.push_back("end@" + std::to_string(Time::frameCount()));
}

// Only the pointer is copied into the coroutine, so the bool must live until the wait is over.
Sequence WaitFlag(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("flag@" + std::to_string(Time::frameCount()));
}

Sequence Outer(Component* self) {
    SequenceHandle inner = self->StartSequence(WaitThenMark(0.1f, "inner"));
    co_await WaitFor{inner};
    log.push_back("outer@" + std::to_string(Time::frameCount()));
}

// Ends only by being stopped. The mark comes after the wait, so starting it logs nothing until the
// next frame.
Sequence Forever() {
    for (;;) {
        co_await NextFrame{};
        log.push_back("tick");
    }
}

class SequenceTest : public enginetest::EngineFixture {
  protected:
    Runner* runner = nullptr;
    void SetUp() override {
        log.clear();
        build = [this](engine::Scene& s) {
            runner = s.CreateGameObject("r")->AddComponent<Runner>();
        };
        StartEngine();
    }
};

TEST_F(SequenceTest, SecondsFollowScaledTime) {
    runner->StartSequence(WaitThenMark(0.5f, "half"));
    // 29/60 s is about 0.483 s, still short of the half second.
    Step(29);
    EXPECT_TRUE(log.empty());
    Step(1);  // 30 frames of 1/60 s
    EXPECT_EQ(log, (std::vector<std::string>{"half@30"}));
}

TEST_F(SequenceTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    runner->StartSequence(WaitThenMark(0.1f, "scaled"));
    runner->StartSequence(WaitRealtime(0.1f, "real"));
    Time::SetTimeScale(0);
    // Twelve frames are 0.2 s of real time, past the 0.1 s wait, while scaled time stands still.
    Step(12);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Step(7);
    EXPECT_EQ(log.size(), 2u);
    // Frames go on counting at scale zero: 12 held frames plus the 6 that make 0.1 s give 18. The
    // seventh step is to spare.
    EXPECT_EQ(log[1], "scaled@18");
}

TEST_F(SequenceTest, NextFrameEndOfFrameAndConditions) {
    bool flag = false;
    runner->StartSequence(FramesAndEnd());  // runs at once up to its first wait
    runner->StartSequence(WaitFlag(&flag));
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "end@1"}));
    Step(3);
    flag = true;
    Step();
    // Frames 1 to 4 find the flag false; it is set before frame 5, which is the first to see it.
    EXPECT_EQ(log.back(), "flag@5");
}

TEST_F(SequenceTest, WaitingForAnotherSequence) {
    runner->StartSequence(Outer(runner));
    Step(5);
    EXPECT_TRUE(log.empty());
    Step(1);
    // 0.1 s is six frames, and the outer sequence goes on in the very frame in which the inner one
    // ends.
    EXPECT_EQ(log, (std::vector<std::string>{"inner@6", "outer@6"}));
}

TEST_F(SequenceTest, StoppedByHandleByDisableAndByDestroy) {
    SequenceHandle h = runner->StartSequence(Forever());
    Step(2);
    EXPECT_EQ(log.size(), 2u);
    runner->StopSequence(h);
    EXPECT_FALSE(h.IsRunning());
    Step(2);
    EXPECT_EQ(log.size(), 2u);

    runner->StartSequence(Forever());
    runner->SetEnabled(false);
    Step(2);
    // Disabling stopped the sequence before its first tick, so the count is still the 2 from the
    // start.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(runner->StartSequence(Forever())) << "a disabled component starts nothing";

    runner->SetEnabled(true);
    runner->StartSequence(Forever());
    Destroy(runner->gameObject());
    Step(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(SequenceRunner::RunningCount(), 0u);
}

// The stop comes from inside the running body. The body still runs on to its co_await, since a
// coroutine may only be destroyed while suspended, and it is never resumed from there.
Sequence StopsItself(Component* self) {
    log.push_back("before");
    self->StopAllSequences();
    co_await NextFrame{};
    log.push_back("after");
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    runner->StartSequence(StopsItself(runner));
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

Sequence Mark(std::string mark) {
    for (;;) {
        co_await NextFrame{};
        log.push_back(mark);
    }
}

// Ended sequences free their slots for new ones; their old handles must not name the newcomers.
TEST_F(SequenceTest, AnEndedSequencesHandleStaysEndedWhenItsSlotIsReused) {
    SequenceHandle first = runner->StartSequence(Forever());
    runner->StopSequence(first);
    SequenceHandle second = runner->StartSequence(Forever());
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_NE(first, second);
    runner->StopSequence(first);  // an ended handle stops nothing
    EXPECT_TRUE(second.IsRunning());
    EXPECT_FALSE(SequenceHandle{}.IsRunning());
}

TEST_F(SequenceTest, StoppingOneOwnersSequencesLeavesTheOthersRunningInStartOrder) {
    Runner* other = nullptr;
    // A second component on the same object: ownership goes by component, not by object.
    other = runner->gameObject()->AddComponent<Runner>();
    // Interleaved owners; the middle of one owner's list is stopped by handle first.
    SequenceHandle a1 = runner->StartSequence(Mark("a1"));
    other->StartSequence(Mark("b1"));
    SequenceHandle a2 = runner->StartSequence(Mark("a2"));
    other->StartSequence(Mark("b2"));
    SequenceHandle a3 = runner->StartSequence(Mark("a3"));
    runner->StopSequence(a2);
    Step();
    // Marks come in the order of starting across both owners, not grouped by owner, and the gap
    // left by a2 does not disturb it.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2", "a3"}));
    runner->StopAllSequences();
    EXPECT_FALSE(a1.IsRunning());
    EXPECT_FALSE(a3.IsRunning());
    EXPECT_EQ(SequenceRunner::RunningCount(), 2u);
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "b2"}));
    runner->StartSequence(Mark("a4"));  // the owner's list works after being emptied
    log.clear();
    Step();
    // The new sequence runs last, although earlier ones have ended and left room before it.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "b2", "a4"}));
}

}  // namespace
