/*
 * Checks when a scene load takes effect, what survives it, and that unknown scenes are refused.
 * SetUp registers "Other" under index 7 and starts the engine in "Test", so every test begins
 * there and calls Step() to reach the end of a frame, where a requested load is carried out.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Counts runs of the "Other" builder only; building "Test" leaves it alone.
int builds = 0;

class SceneLoadTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        builds = 0;
        SceneManager::Register(7, "Other", [](engine::Scene& s) {
            ++builds;
            s.CreateGameObject("otherThing");
        });
        build = [](engine::Scene& s) { s.CreateGameObject("testThing"); };
        StartEngine();
    }
};

TEST_F(SceneLoadTest, LoadHappensAtEndOfFrameAndKeepsSurvivors) {
    GameObject* keeper = CreateGameObject("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    Ref<GameObject> local(Scene().Find("testThing"));
    int loadedEvents = 0;
    // The listener holds a reference to a local counter, so it must be removed before the test
    // returns.
    SceneManager::sceneLoaded().Add([&](engine::Scene* s) {
        ++loadedEvents;
        EXPECT_EQ(s->name(), "Other");
    });
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test") << "a load waits for the frame's end";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 7);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(local);
    EXPECT_TRUE(keeperRef);
    // The same pointer as before: the object was carried over, not built again.
    EXPECT_EQ(FindGameObject("keeper"), keeper);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
    SceneManager::sceneLoaded().RemoveAll();
}

TEST_F(SceneLoadTest, TwoRequestsInOneFrameLoadOnceTheLast) {
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Test");
    SceneManager::LoadScene("Other");
    Step();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
    // A second frame shows that the request was used up and does not load again.
    Step();
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoadTest, BackgroundLoadFinishesOnTheNextFrameAndCanWait) {
    auto op = SceneManager::LoadSceneAsync(7);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    Step(3);
    EXPECT_FALSE(op->isDone);
    // While activation is withheld the load stops at 0.9, however many frames pass.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
}

TEST_F(SceneLoadTest, UnknownScenesAreRefusedWithALogError) {
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene(42));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Contains("SceneManager: no scene with build index 42"));
    EXPECT_TRUE(capture.Contains("SceneManager: no scene named \"Nowhere\""));
    // A refused request must leave nothing pending for the end of the frame.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
}

}  // namespace
