#pragma once
// The headless engine for the app's own tests: preferences in a fresh folder (never the
// user's real store) and the built data folder.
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
        EngineFixture::SetUp();
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::PlayerPrefs::ResetForTests(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    }
};

}  // namespace apptest
