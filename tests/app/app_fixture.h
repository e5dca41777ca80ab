#pragma once
// The headless engine for the app's own tests: preferences in a fresh folder (never the
// user's real store), the built data folder, and no game-start choice left over between tests.
#include "app/game_start.h"
#include "arcade/memory_between_scenes.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

namespace apptest {

class AppFixture : public enginetest::EngineFixture {
protected:
    enginetest::TempFolder saveFolder;

    void SetUp() override {
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::PlayerPrefs::ResetForTests(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
        GameStart::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameStart::Reset();
        MemoryBetweenScenes::Instance = nullptr;
        engine::PlayerPrefs::ResetForTests();
        engine::Paths::ResetForTests();
    }
};

}  // namespace apptest
