/*
 * Tests single tweens from creation to their end: easing, delay, loops, speed, pausing, killing,
 * and what callbacks may do during an update. Most tests create a tween through `FloatTween`,
 * which reads and writes the fixture's `value`, then step `TweenManager::Update` with `Frames` and
 * check the value, the handle and the callback counters. The manager and its default ease are
 * shared by all tweens, so tests that run several cases clear it in between. Setter calls are
 * counted too, to show when a tween has stopped touching its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Not exactly representable as a float, so values in mid flight are compared with a tolerance,
// while end values are compared exactly.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public enginetest::EngineFixture {
  protected:
    // A negative `unscaled` means "same as dt". Zero cannot serve as that marker, because a frozen
    // clock is a case the tests need.
    static void Frames(int n, float dt = kFrame, float unscaled = -1.0f) {
        for (int i = 0; i < n; ++i) TweenManager::Update(dt, unscaled < 0 ? dt : unscaled);
    }
    // A float tween 0 -> `end` that counts its setter calls.
    TweenHandle FloatTween(float end, float seconds) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++sets;
                          },
                          end, seconds);
    }
    // Source of the getter and target of the setter, so writing to it before a tween starts moves
    // that tween's start.
    float value = 0.0f;
    int sets = 0;
};

// An object whose death a test decides.
struct Mortal : Object {
    void Die() { MarkDead(); }
};

TEST_F(TweenTest, OneSecondTweenIsHalfwayAfterThirtyFramesAndEndsInItsSixtiethFrame) {
    int completed = 0;
    TweenHandle t = FloatTween(10.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    // The default ease is OutQuad: 0.75 of the way at half time.
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value, 10.0f);
    // Sixty rounded steps may not add up to exactly 1, yet completion is due in this frame,
    // neither one earlier nor one later.
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 10.0f);  // exactly the end value
    EXPECT_FALSE(t.IsActive());
    // Taken after completion, to show that a finished tween makes no further setter calls.
    const int setsAtEnd = sets;
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sets, setsAtEnd);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, EaseAndDefaultEaseShapeTheValue) {
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(value, 2.5f, 1e-3f);

    // The first tween is only a quarter done. Left running, it would write to `value` alongside
    // the next one.
    TweenManager::Clear();
    value = 0;
    // Returns a reference to the manager's shared setting, so it applies to tweens created
    // afterwards that set no ease of their own. InQuad at half time is 0.25, hence 2.5 below,
    // where OutQuad would give 7.5.
    TweenManager::defaultEase() = Ease::InQuad;
    FloatTween(10.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(value, 2.5f, 1e-3f);

    TweenManager::Clear();
    value = 0;
    FloatTween(10.0f, 1.0f).SetEase(Ease::OutBack, 3.0f);
    float peak = 0;
    // Advances one frame at a time because the overshoot is visible only in the middle; the final
    // value is exactly 10 again.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, value);
    }
    EXPECT_GT(peak, 10.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(sets, 0);
    value = 4.0f;  // moved by someone else during the delay
    // The first 15 frames use up the rest of the delay and the next 30 cover half of the tween: 4
    // + 0.5 * 6 = 7.
    Frames(15 + 30);
    EXPECT_NEAR(value, 7.0f, 1e-3f);  // halfway from 4 to 10
}

TEST_F(TweenTest, ZeroDurationTweenLandsInItsFirstUpdate) {
    int completed = 0;
    FloatTween(3.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(sets, 0);  // nothing happens before the frame's tween step
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsRepeatByTheirType) {
    struct Case {
        LoopType type;
        float atQuarterOfSecondLoop, atEnd;
    };
    // After 75 frames the second loop is a quarter done: Restart is at 2.5, Yoyo at 10 - 2.5 = 7.5
    // and Incremental at 10 + 2.5 = 12.5.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 0.0f},
        {LoopType::Incremental, 12.5f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager::Clear();
        value = 0;
        int completed = 0;
        TweenHandle t =
            FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] {
                ++completed;
            });
        // The duration covers all loops, here two of one second each.
        EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
        Frames(75);
        EXPECT_NEAR(value, c.atQuarterOfSecondLoop, 1e-3f);
        EXPECT_EQ(t.CompletedLoops(), 1);
        // Finishing a loop is not completion; `OnComplete` waits for the last one.
        EXPECT_EQ(completed, 0);
        Frames(45);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    int completed = 0;
    TweenHandle t = FloatTween(90.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental)
                        .OnComplete([&] { ++completed; });
    Frames(600);  // ten seconds
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(value, 900.0f, 0.05f);  // keeps adding a full turn a second
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Complete();  // no end to jump to
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SpeedBasedTweenTakesItsDurationFromTheDistance) {
    value = 2.0f;
    int completed = 0;
    // With `SetSpeedBased` the 5.0 is read as units per second instead of seconds.
    TweenHandle t = FloatTween(12.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Frames(60);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);  // 10 units at 5 units a second
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    Frames(60);
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.0f;
    FloatTween(4.0f, 0.5f).SetRelative();
    Frames(30);
    // The end is the start plus the offset, 3 + 4; an absolute end would have stopped at 4.
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    TweenHandle u = Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
                        .SetUpdate(true);
    // Thirty frames of unscaled time make up the full 0.5 s, so the unscaled tween finishes while
    // the other has not moved.
    Frames(30, 0.0f, kFrame);  // time scale 0: scaled time stands still
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsAndResumesWhereItStopped) {
    TweenHandle t = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const int setsWhenPaused = sets;
    Frames(60);
    EXPECT_EQ(sets, setsWhenPaused);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    t.Play();
    // Continues from 0.25 s to 0.5 s; the 60 paused frames are not caught up.
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenTest, PauseAllHoldsExistingTweensUntilPlayAll) {
    float a = 0, b = 0, later = 0;
    auto make = [](float& v) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
    };
    make(a);
    make(b).SetUpdate(true);
    Frames(30);
    // Marks the tweens that exist now and not the manager as a whole, so one created afterwards
    // runs normally.
    TweenManager::PauseAll();
    make(later).SetUpdate(true);  // the pause panel's slide starts after the pause
    // `b` uses unscaled time and would advance here, so its unchanged 0.5 comes from the pause and
    // not from the frozen clock.
    Frames(30, 0.0f, kFrame);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_NEAR(later, 0.5f, 1e-4f);
    TweenManager::PlayAll();
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(later, 1.0f);
}

TEST_F(TweenTest, KillAllEndsEveryTweenWithOrWithoutCompleting) {
    int completed = 0, killed = 0;
    for (int i = 0; i < 3; ++i)
        FloatTween(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Frames(10);
    EXPECT_EQ(TweenManager::ActiveCount(), 3u);
    TweenManager::KillAll();
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(killed, 3);
    EXPECT_EQ(completed, 0);
    // All three tweens wrote to the same `value`, so it staying put shows that none of them is
    // still running.
    const float stopped = value;
    Frames(60);
    EXPECT_EQ(value, stopped);

    killed = 0;
    FloatTween(-5.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // With true, each tween first jumps to its end value and runs `OnComplete`, and then `OnKill`.
    TweenManager::KillAll(true);
    EXPECT_EQ(value, -5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
}

// Slots are reused, so an index alone does not identify a tween; a handle must also notice that
// its own tween is gone.
TEST_F(TweenTest, HandleOfADeadTweenDoesNotReachTheTweenInItsSlot) {
    TweenHandle old = FloatTween(10.0f, 1.0f);
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    float other = 0;
    TweenHandle fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    EXPECT_EQ(fresh.Id().index, old.Id().index);  // the slot was reused
    // Calls through the stale handle must do nothing. If they reached the slot, `fresh` would be
    // paused, killed, or given a duration of 5.
    old.Pause();
    old.Kill();
    old.SetLoops(5);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
    EXPECT_FALSE(old.IsActive());
    // A default handle refers to no tween; its calls are harmless and its queries return false or
    // zero.
    TweenHandle empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensDuringUpdate) {
    float chained = 0;
    TweenHandle second;
    // Completes, then starts a new tween from its own OnComplete and kills itself again.
    TweenHandle first = FloatTween(1.0f, 0.0f);
    first.OnComplete([&] {
        second = Tweens::To([&] { return chained; }, [&](float v) { chained = v; }, 1.0f, 0.5f)
                     .SetEase(Ease::Linear);
        // The tween is already ending here, so this kill must neither disturb the update nor end
        // it twice.
        first.Kill();
    });
    // A later tween that an earlier one's OnUpdate kills gets no more setter calls.
    float victim = 0;
    TweenHandle victimHandle =
        Tweens::To([&] { return victim; }, [&](float v) { victim = v; }, 1.0f, 1.0f);
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(chained, 0.0f);  // made during the update: it moves from the next one
    Frames(15);
    EXPECT_NEAR(chained, 0.5f, 1e-4f);

    TweenHandle killer = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    // A captured copy is const inside the lambda, so another copy is made to call `Kill` on.
    killer.OnUpdate([victimHandle] { TweenHandle(victimHandle).Kill(); });
    const float victimBefore = victim;
    Frames(5);
    EXPECT_GT(victim, 0.0f);
    // The victim may be updated once before the killer's callback runs. OutQuad moves it by at
    // most 2/60, about 0.033, in a frame, which is within the limit.
    EXPECT_LE(victim - victimBefore, 0.05f);  // at most the frame before the kill
    EXPECT_FALSE(victimHandle.IsActive());

    // KillAll from inside an update callback.
    int killed = 0;
    // The callback kills the very tween that is running it, and `OnKill` must still run exactly
    // once.
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
        .OnUpdate([] { TweenManager::KillAll(); })
        .OnKill([&] { ++killed; });
    Frames(1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
    Mortal target;
    int completed = 0, killed = 0;
    TweenHandle t =
        FloatTween(10.0f, 1.0f).SetTarget(&target).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
    Frames(10);
    target.Die();
    const int setsBefore = sets;
    // The dead target is noticed during an update: the tween is dropped without another setter
    // call, counting as killed but not completed.
    Frames(60);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);

    // Also while paused, and before its start (no getter call on a dead target).
    Mortal other;
    bool read = false;
    TweenHandle p = Tweens::To(
                        [&] {
                            read = true;
                            return 0.0f;
                        },
                        [](float) {}, 1.0f, 1.0f)
                        .SetTarget(&other)
                        .SetDelay(0.1f);
    other.Die();
    // The 0.1 s delay would be over after 6 frames, so `read` staying false shows that the target
    // is checked before the getter is called.
    Frames(30);
    EXPECT_FALSE(read);
    EXPECT_FALSE(p.IsActive());
}

TEST_F(TweenTest, CompleteAndRestart) {
    int completed = 0;
    TweenHandle t =
        FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
            ++completed;
        });
    Frames(30);
    t.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsActive());  // kept: no auto-kill
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(60);
    // The restarted run completes again, so the callback fires once per run and not once per
    // tween.
    EXPECT_EQ(completed, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, VectorAndColourOverloadsMoveEveryComponent) {
    glm::vec2 v2{0};
    glm::vec3 v3{1, 1, 1};
    Color c = Color::Black();
    Tweens::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, -4), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(3, 1, -1), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Frames(30);
    // Halfway, each component lies midway between its own start and end: v3.x goes from 1 to 3 and
    // stands at 2, v3.z goes from 1 to -1 and stands at 0, and black's alpha of 1 has fallen to
    // 0.5.
    EXPECT_NEAR(v2.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v2.y, -2.0f, 1e-4f);
    EXPECT_NEAR(v3.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v3.z, 0.0f, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

TEST_F(TweenTest, BadArgumentsAreRefusedWithAWarning) {
    LogCapture log;
    // An empty getter could not be called later, so no tween is made and the returned handle is
    // inactive.
    TweenHandle none = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.Contains("tween: To needs a getter and a setter"));
    TweenHandle t = FloatTween(1.0f, -2.0f);  // negative duration lands at once
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    // A null transform is refused the same way, with a warning and an inactive handle instead of a
    // crash.
    EXPECT_FALSE(DOMove(nullptr, glm::vec3(1), 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("tween: DOMove on a missing transform"));
}

}  // namespace
