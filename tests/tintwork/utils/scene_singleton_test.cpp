/*
 * Checks how SequenceHolder::instance() answers in two scenes, one built with two holders and one
 * with none. Both tests start the engine before asking, then compare the pointers handed out.
 */
#include "tintwork/utils/scene_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

using Tintwork::Utils::SequenceHolder;

namespace {

class SceneSingletons : public enginetest::EngineFixture {};

TEST_F(SceneSingletons, TheFirstInstanceWinsAndAMissingOneIsMadeWithAWarning) {
    SequenceHolder* first = nullptr;
    // Assigned before StartEngine; first is captured by reference so the pointer set during the
    // build can be compared afterwards.
    build = [&](engine::Scene& s) {
        first = s.CreateGameObject("Holder")->AddComponent<SequenceHolder>();
        s.CreateGameObject("Second")->AddComponent<SequenceHolder>();
    };
    StartEngine();
    EXPECT_EQ(SequenceHolder::instance(), first);
}

TEST_F(SceneSingletons, AskingWithoutOneMakesATemporaryObject) {
    StartEngine();
    engine::LogCapture log;
    SequenceHolder* made = SequenceHolder::instance();
    ASSERT_TRUE(made);
    EXPECT_TRUE(log.Contains("No instance of SequenceHolder, a temporary one is created."));
    EXPECT_EQ(made->gameObject()->name, "Temp Instance of SequenceHolder");
    EXPECT_EQ(SequenceHolder::instance(), made);
    // Still one warning after two calls, because the second call finds the object the first one
    // made.
    EXPECT_EQ(log.Count("No instance of SequenceHolder, a temporary one is created."), 1);
}

}  // namespace
