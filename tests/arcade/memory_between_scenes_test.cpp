/*
 * Runs a settings object through scene loads and checks what it keeps and how it reads the
 * selected animation set. The `build` callback set up by the fixture is run for each load, so
 * loading the menu again creates a second settings object beside the surviving one. The tests
 * reach the survivor through the static `Instance`, which holds nothing useful until `StartEngine`
 * has built the scene. The chosen difficulty kind is static too and outlives both scenes and
 * tests.
 */
#include "arcade/memory_between_scenes.h"

#include <gtest/gtest.h>

#include "arcade/assign_difficulty.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/animation_clip.h"
#include "engine/scene2d/animator_controller.h"
#include "engine/scene2d/animator_override_controller.h"
#include "support/engine_fixture.h"

namespace {

// Builds a preset whose goal range is derived from one number: `minGoal` 4 gives goals from 4 to
// 7. The kind is `Fast` whatever `id` says, so a test can tell it from the `Regular` that `SetUp`
// leaves behind.
DifficultySetting Preset(const char* id, int minGoal) {
    DifficultySetting p;
    p.gameDifficulty = MainGameDifficulty::Fast;
    p.gravityScale = 0.7f;
    p.xBuffer = 2.5f;
    p.maxGoal = minGoal + 3;
    p.minGoal = minGoal;
    p.enemySpawnRate = 3;
    p.maxEnemies = 4;
    p.unicornSpawnRate = 1.5f;
    p.maxUnicorns = 3;
    p.highScoreID = id;
    p.canLoseLives = true;
    return p;
}

class MemoryBetweenScenesTest : public enginetest::EngineFixture {
  protected:
    // Counts scene builds, which lets a test prove that a reload really took place.
    int builds = 0;
    void SetUp() override {
        // This value is static, so without the reset a `Fast` left by an earlier test would
        // satisfy the last check of the reload test by itself.
        MemoryBetweenScenes::mainGameDiff() = MainGameDifficulty::Regular;
        // The menu scene: every load brings its own settings object and speed button.
        build = [this](engine::Scene& s) {
            ++builds;
            engine::GameObject* go = s.CreateGameObject("Memory");
            go->AddComponent<MemoryBetweenScenes>();
            s.CreateGameObject("Fast button")->AddComponent<AssignDifficulty>();
        };
    }
};

TEST_F(MemoryBetweenScenesTest, TheFirstInstanceSurvivesReturnsToTheMenu) {
    StartEngine();
    MemoryBetweenScenes* first = MemoryBetweenScenes::Instance.Get();
    ASSERT_NE(first, nullptr);
    // The preset goes in through the button rather than straight into `first`, so the values
    // checked after the reload also prove that the button hands them to the surviving object.
    engine::FindObjectOfType<AssignDifficulty>()->SetMemory(Preset("Fast", 4));
    auto set = engine::AnimatorOverrideController::Create(
        engine::AnimatorController::Create("Base"), "Tavro_Set");
    first->SetUnicorn(set);

    engine::SceneManager::LoadScene(1000);
    Step(2);
    // Asserted before the rest because a load that never ran would leave one untouched object, and
    // the checks below would then pass without proving anything.
    ASSERT_EQ(builds, 2);
    EXPECT_EQ(MemoryBetweenScenes::Instance.Get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<MemoryBetweenScenes>().size(), 1u);  // the newcomer went
    EXPECT_EQ(first->minGoal, 4);
    EXPECT_EQ(first->highScoreID, "Fast");
    EXPECT_EQ(first->selectedUnicorn, set);
    EXPECT_EQ(MemoryBetweenScenes::mainGameDiff(), MainGameDifficulty::Fast);
}

TEST_F(MemoryBetweenScenesTest, PresetIsCopiedFieldByField) {
    StartEngine();
    MemoryBetweenScenes& m = *MemoryBetweenScenes::Instance;
    const DifficultySetting p = Preset("Regular", 3);
    m.SetDifficulty(p);
    EXPECT_EQ(m.gravityScale, p.gravityScale);
    EXPECT_EQ(m.xBuffer, p.xBuffer);
    EXPECT_EQ(m.maxGoal, p.maxGoal);
    EXPECT_EQ(m.minGoal, p.minGoal);
    EXPECT_EQ(m.enemySpawnRate, p.enemySpawnRate);
    EXPECT_EQ(m.maxEnemies, p.maxEnemies);
    EXPECT_EQ(m.unicornSpawnRate, p.unicornSpawnRate);
    EXPECT_EQ(m.maxUnicorns, p.maxUnicorns);
    EXPECT_EQ(m.highScoreID, p.highScoreID);
    EXPECT_EQ(m.canLoseLives, p.canLoseLives);
}

TEST_F(MemoryBetweenScenesTest, CharacterIsToldByPartsOfTheSetName) {
    StartEngine();
    MemoryBetweenScenes& m = *MemoryBetweenScenes::Instance;
    // With no set selected the name is empty rather than an error, so callers may ask before
    // anything has been chosen.
    EXPECT_EQ(m.SelectedUnicornName(), "");
    EXPECT_FALSE(m.SelectedUnicornNameContains("Tavro"));  // none selected is the main character
    m.SetUnicorn(engine::AnimatorOverrideController::Create(
        engine::AnimatorController::Create("Base"), "LilSis_Override"));
    EXPECT_TRUE(m.SelectedUnicornNameContains("LilSis"));
    EXPECT_FALSE(m.SelectedUnicornNameContains("lilsis"));  // case matters
}

TEST_F(MemoryBetweenScenesTest, SwtichIdleRebindsTheIdleStateOfTheSelectedSet) {
    StartEngine();
    auto controller = engine::AnimatorController::Create("Base");
    // The state is called "Idle" and its clip "Idle_Right". The lookup at the end uses "Idle", so
    // overrides are keyed by the state name and not by the clip name.
    controller->AddState("Idle", engine::AnimationClip::Create("Idle_Right", {}, 12, true));
    auto set = engine::AnimatorOverrideController::Create(controller, "Tavro");
    // The set has to be selected first, since `SwtichIdle` takes only the clip and works on
    // whichever set is current.
    MemoryBetweenScenes::Instance->SetUnicorn(set);
    auto left = engine::AnimationClip::Create("Tavro_Idle_Left", {}, 12, true);
    MemoryBetweenScenes::Instance->SwtichIdle(left);
    EXPECT_EQ(set->GetOverride("Idle"), left);
}

}  // namespace
