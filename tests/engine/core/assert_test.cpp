// Broken preconditions stop Debug and sanitizer builds at once; handles that were valid once
// stay quiet no-ops in every build.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Each test has an engine state of its own (the tween and sequence state live there).
class ProgrammerErrors : public enginetest::EngineFixture {};
using ProgrammerErrorsDeathTest = ProgrammerErrors;

struct Mortal : Object {
    int value = 7;
    void Die() { MarkDead(); }
};

TEST_F(ProgrammerErrors, DeadButOnceValidHandlesReadAsEmpty) {
    Mortal m;
    Ref<Mortal> ref(&m);
    m.Die();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);

    float v = 0;
    TweenHandle t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    t.SetDelay(1.0f).Pause();  // does nothing, asserts nothing
}

#if defined(JOY_ENABLE_ASSERTS)
TEST_F(ProgrammerErrorsDeathTest, BrokenPreconditionsAssert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Mortal m;
    Ref<Mortal> ref(&m);
    m.Die();
    EXPECT_DEATH((void)ref->value, "Ref whose target is gone");
    EXPECT_DEATH((void)(*ref).value, "Ref whose target is gone");
    // Handles no engine gave out: a slot past the end, a generation the slot never had.
    EXPECT_DEATH(TweenHandle(TweenId{4000000, 1}).IsActive(), "never gave out");
    EXPECT_DEATH(SequenceHandle({4000000, 1}).IsRunning(), "never gave out");
}
#endif

}  // namespace
