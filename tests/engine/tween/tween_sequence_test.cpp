/*
 * Covers how sequences place, start, loop and end their child tweens. Tests build a sequence from
 * `Move` tweens on local floats, push time forward with `Advance`, and compare the floats and the
 * recorded callback order with the expected timeline. `Advance` calls `TweenManager::Update`
 * directly, so no engine frame is involved. Most times are multiples of the step, which lets many
 * checks compare exact values at the boundary between two children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Powers of two keep the sampled times exact.
constexpr float kStep = 1.0f / 64.0f;

// Turns seconds into a whole number of steps, rounding to the nearest: 0.25 s is 16 updates.
// Scaled and unscaled time advance alike.
void Advance(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) TweenManager::Update(kStep, kStep);
}

// Lets a test mark an object dead at a chosen moment while its memory stays valid.
struct Mortal : Object {
    void Die() { MarkDead(); }
};

class TweenSequenceTest : public enginetest::EngineFixture {
  protected:
    // A linear tween of one named channel to `end`.
    TweenHandle Move(float& channel, float end, float seconds) {
        // Getter and setter hold a reference to the channel, so the variable has to outlive every
        // update of the tween.
        return Tweens::To([&channel] { return channel; }, [&channel](float v) { channel = v; }, end,
                          seconds)
            .SetEase(Ease::Linear);
    }
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbackPlaceChildren) {
    float x = 0, y = 0, z = 0;
    int completed = 0;
    TweenSequence s = Tweens::Sequence()
                          .Append(Move(x, 1, 1.0f))
                          .Join(Move(y, 1, 0.5f))  // with x, from 0
                          .AppendInterval(0.5f)    // 1.0 .. 1.5 nothing moves
                          .AppendCallback([&] { events.push_back("cb"); })
                          .Append(Move(z, 1, 1.0f))  // 1.5 .. 2.5
                          .OnComplete([&] { ++completed; });
    // 1.0 for x, 0.5 for the interval and 1.0 for z. The joined tween fits inside x's second and
    // the callback takes no time.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1u);  // children are driven by the sequence
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(z, 0.0f);
    Advance(1.0f);  // 1.25
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);
    // Time is 1.25 and the callback sits at 1.5, after the interval.
    EXPECT_TRUE(events.empty());
    z = 0.5f;        // the last move starts from whatever z is when it is reached
    Advance(0.25f);  // 1.5
    EXPECT_EQ(events, std::vector<std::string>{"cb"});
    Advance(0.5f);  // 2.0
    // Halfway from the 0.5 written above to 1. Had the start been read when the sequence was
    // built, this would be 0.5.
    EXPECT_FLOAT_EQ(z, 0.75f);
    EXPECT_EQ(completed, 0);
    Advance(0.5f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, LaterStepsStartFromWhereEarlierOnesEnded) {
    float y = 0;
    Tweens::Sequence().Append(Move(y, 10, 1.0f)).Append(Move(y, 0, 1.0f));
    Advance(1.5f);
    // The second move reads 10 as its start when it is reached, so it is halfway back at 5. A
    // start read at build time would be 0 and y would not move.
    EXPECT_FLOAT_EQ(y, 5.0f);
    Advance(0.5f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(TweenSequenceTest, InsertPrependAndNestedSequencesKeepTheirTimes) {
    float a = 0, b = 0, c = 0;
    // The inner sequence becomes a child like any tween: it keeps its own 0.5 s length and is
    // driven by the outer one.
    TweenSequence inner = Tweens::Sequence().Append(Move(c, 1, 0.5f));
    Tweens::Sequence()
        .Append(Move(a, 1, 1.0f))
        .Insert(0.25f, Move(b, 1, 0.5f))  // 0.25 .. 0.75
        .InsertCallback(0.5f, [&] { events.push_back("half"); })
        .Append(inner)           // 1.0 .. 1.5
        .PrependInterval(1.0f);  // everything one second later
    // After the prepended second, a runs 1.0 to 2.0, b runs 1.25 to 1.75, the callback is at 1.5
    // and c runs 2.0 to 2.5.
    Advance(1.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    Advance(0.5f);  // 1.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // A callback placed exactly at the time reached has already run.
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    Advance(0.75f);  // 2.25
    EXPECT_FLOAT_EQ(c, 0.5f);
    Advance(0.25f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, SequenceLoopsRestartReverseOrAccumulate) {
    struct Case {
        LoopType type;
        float atOneAndAHalf, atEnd;
        int callbacks;  // the callback at the start runs at every pass over it
    };
    // At 1.5 s the second pass is half done: Restart runs 0 to 1 again, Yoyo runs 1 back to 0, and
    // Incremental continues from 1 to 2. Yoyo's second callback comes when the backward pass
    // arrives at the start.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f, 2},
        {LoopType::Yoyo, 0.5f, 0.0f, 2},
        {LoopType::Incremental, 1.5f, 2.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager::Clear();
        float v = 0;
        int calls = 0;
        Tweens::Sequence()
            .AppendCallback([&] { ++calls; })
            .Append(Move(v, 1, 1.0f))
            .SetLoops(2, c.type);
        Advance(1.5f);
        EXPECT_FLOAT_EQ(v, c.atOneAndAHalf);
        Advance(0.5f);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    }
}

TEST_F(TweenSequenceTest, InfiniteSequenceKeepsLoopingAndRestartReplaysIt) {
    float v = 0;
    int calls = 0;
    TweenSequence s =
        Tweens::Sequence().Append(Move(v, 1, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(-1);
    Advance(10.25f);
    // One pass takes 0.5 s, so 10.25 s holds 20 full passes and half of the next, which also
    // leaves v at 0.5.
    EXPECT_EQ(calls, 20);
    EXPECT_FLOAT_EQ(v, 0.5f);
    s.Restart();
    // `Restart` puts the value back at its start at once, without waiting for an update.
    EXPECT_EQ(v, 0.0f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenSequenceTest, KillingASequenceKillsItsChildren) {
    float a = 0, b = 0;
    int childKilled = 0, childCompleted = 0;
    TweenHandle first = Move(a, 1, 1.0f).OnKill([&] { ++childKilled; });
    TweenHandle second =
        Move(b, 1, 1.0f).OnKill([&] { ++childKilled; }).OnComplete([&] { ++childCompleted; });
    TweenSequence s = Tweens::Sequence().Append(first).Append(second);
    Advance(0.5f);
    s.Kill();
    // The second child had not begun, since its turn comes at 1.0, yet its kill callback runs as
    // well.
    EXPECT_EQ(childKilled, 2);
    EXPECT_EQ(childCompleted, 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    Advance(2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(TweenSequenceTest, ChildrenAreControlledThroughTheirSequenceOnly) {
    LogCapture log;
    float a = 0;
    TweenHandle child = Move(a, 1, 1.0f);
    TweenSequence s = Tweens::Sequence().Append(child);
    // Neither call may affect the child, because the sequence owns its timing; a killed or paused
    // child would leave a hole in the timeline.
    child.Pause();
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(log.Contains("tween: Kill is ignored on a tween inside a sequence"));
    // One sequence per tween, and no changes once the sequence runs.
    Tweens::Sequence().Append(child);
    EXPECT_TRUE(log.Contains("tween: a tween can be in one sequence only"));
    Advance(0.5f);
    float late = 0;
    s.Append(Move(late, 1, 1.0f));
    EXPECT_TRUE(log.Contains("tween: a sequence cannot change once it has started"));
    // Appending a sequence to itself must be refused too. It still ends at 1.0 as planned, which
    // the last check confirms.
    s.Append(s);
    Advance(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(late, 0.5f);  // refused, it plays as a tween of its own
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, ChildWithADestroyedTargetDropsOutAndTheRestPlaysOn) {
    Mortal doomed;
    float a = 0, b = 0;
    int killedA = 0, completedA = 0, completed = 0;
    // Only the first child is bound to `doomed`; the joined one has no target and is unaffected by
    // its death.
    Tweens::Sequence()
        .Append(Move(a, 1, 1.0f).SetTarget(&doomed).OnKill([&] { ++killedA; }).OnComplete([&] {
            ++completedA;
        }))
        .Join(Move(b, 1, 1.0f))
        .OnComplete([&] { ++completed; });
    Advance(0.25f);
    doomed.Die();
    // Reaches 1.25 s, past the sequence's end. The dropped child keeps the 0.25 it had when its
    // target died, and the sequence still completes.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceTest, CallbackThatKillsItsSequenceStopsIt) {
    float a = 0;
    // Declared before it is assigned, so that the callback can capture the variable and find the
    // finished handle in it when it runs.
    TweenSequence s;
    s = Tweens::Sequence()
            .AppendCallback([&] { events.push_back("first"); })
            .AppendInterval(0.5f)
            .AppendCallback([&] {
                events.push_back("kill");
                s.Kill();
            })
            .AppendCallback([&] { events.push_back("never"); })
            .Append(Move(a, 1, 1.0f));
    // The "never" callback shares the time 0.5 with the killing one, so the sequence has to check
    // that it is still alive between two callbacks of the same update.
    Advance(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "kill"}));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, PausedAndUnscaledSequences) {
    float a = 0, b = 0;
    TweenSequence scaled = Tweens::Sequence().Append(Move(a, 1, 1.0f));
    Tweens::Sequence().Append(Move(b, 1, 1.0f)).SetUpdate(true);
    // Scaled time gets 0 and unscaled time 32/64 = 0.5 s, so only the sequence with
    // `SetUpdate(true)` moves.
    for (int i = 0; i < 32; ++i) TweenManager::Update(0.0f, kStep);  // time scale 0
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Holds unscaled sequences as well, although their clock keeps running.
    TweenManager::PauseAll();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    TweenManager::PlayAll();
    // `PlayAll` resumed both sequences, so this one is paused again by itself to show that the
    // other goes on alone.
    scaled.Pause();
    Advance(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
}

}  // namespace
