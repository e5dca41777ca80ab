// Starting a game from the command line: checks of --preset and --character, the game kind
// stored for a game scene, and the run's settings object with the preset applied once.
#include "app/game_start.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/command_line.h"
#include "app/game_content.h"
#include "arcade/memory_between_scenes.h"
#include "engine/core/scene_manager.h"
#include "engine/scene2d/animator_override_controller.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"

namespace {

// Turns argument lists into a CommandLine and hands them to ConfigureGameStart, which either
// refuses with a message or accepts the choice for the coming run. GameStart::EnsureSettings later
// puts that choice, or the default preset, into the MemoryBetweenScenes object while a scene is
// being built. The choice and `build` therefore have to be set before StartEngine. The game kind
// travels separately, through the "Difficulty" key in PlayerPrefs.
class GameStartTest : public apptest::AppFixture {
  protected:
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value;
    // after a failed parse the test is marked failed but still runs on with `cl`.
    static CommandLine Line(std::vector<std::string> args) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(CommandLine::Parse(args, cl, error), CommandLine::Outcome::Run) << error;
        return cl;
    }
};

TEST_F(GameStartTest, RefusesUnknownPresetsAndCharacters) {
    std::string error;
    EXPECT_FALSE(ConfigureGameStart(Line({"--preset", "Turbo"}), error));
    EXPECT_NE(error.find("Turbo"), std::string::npos);
    EXPECT_NE(error.find("Regular"), std::string::npos) << "the message lists the known ids";
    EXPECT_FALSE(ConfigureGameStart(Line({"--character", "tavro"}), error));  // names are exact
    EXPECT_TRUE(ConfigureGameStart(Line({"--character", "none", "--preset", "Fast"}), error))
        << error;
}

TEST_F(GameStartTest, AGameSceneOnTheCommandLineStoresItsKind) {
    struct Case {
        std::vector<std::string> args;
        int stored;  // -1: no key
    } cases[] = {
        {{"--scene", "1"}, 0},
        {{"--scene", "4"}, 1},
        {{"--scene", "InvasionGame"}, 1},
        {{"--scene", "0"}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        // The cases share one store: without this, scene "0" would still find the 1 stored by
        // "InvasionGame" before it.
        engine::PlayerPrefs::DeleteAll();
        std::string error;
        ASSERT_TRUE(ConfigureGameStart(Line(c.args), error)) << error;
        // A missing key is checked with HasKey; in the other branch the fallback of -1 can't pass
        // for a stored 0 or 1.
        if (c.stored < 0)
            EXPECT_FALSE(engine::PlayerPrefs::HasKey("Difficulty"));
        else
            EXPECT_EQ(engine::PlayerPrefs::GetInt("Difficulty", -1), c.stored);
    }
}

TEST_F(GameStartTest, SettingsTakeTheDefaultPresetWhenNoneWasChosen) {
    build = [](engine::Scene& s) { GameStart::EnsureSettings(s); };
    StartEngine();
    ASSERT_TRUE(MemoryBetweenScenes::Instance);
    EXPECT_EQ(MemoryBetweenScenes::Instance->highScoreID, "Regular");
    EXPECT_EQ(MemoryBetweenScenes::Instance->selectedUnicorn, nullptr);
}

TEST_F(GameStartTest, TheCommandLineChoiceIsAppliedOnceAndLaterChoicesStay) {
    std::string error;
    ASSERT_TRUE(ConfigureGameStart(Line({"--preset", "Fast", "--character", "Tavro"}), error))
        << error;
    build = [](engine::Scene& s) { GameStart::EnsureSettings(s); };
    StartEngine();
    // The raw pointer is kept to compare identity after the scene change.
    MemoryBetweenScenes* memory = MemoryBetweenScenes::Instance.Get();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->highScoreID, "Fast");
    // Comparing with the preset's own value shows that its settings arrived, not just its id, and
    // holds if the content is retuned.
    EXPECT_EQ(memory->maxGoal, GameContent::FindPreset("Fast")->maxGoal);
    EXPECT_EQ(memory->SelectedUnicornName(), "Tavro");

    // The menu picks another preset; the next scene keeps that choice and the same object.
    memory->SetDifficulty(*GameContent::FindPreset("Regular"));
    engine::SceneManager::LoadScene("Test");
    Step(2);
    EXPECT_EQ(MemoryBetweenScenes::Instance.Get(), memory);
    // Would read "Fast" if the command line's choice were applied again on the second scene.
    EXPECT_EQ(memory->highScoreID, "Regular");
}

}  // namespace
