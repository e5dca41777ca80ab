#pragma once
// The headless engine for coloring-engine tests: the built data folder and a fresh persistent
// folder per test (both on the run's state, which the base fixture ends after each test).
#include "engine/storage/background_writer.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

namespace tintworktest {

class TintworkFixture : public enginetest::EngineFixture {
  protected:
    enginetest::TempFolder saveFolder;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetPersistentFolder(saveFolder.Path());
        engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    }
    void TearDown() override {
        engine::BackgroundWriter::Flush();  // no write lands in the next test's folder
        EngineFixture::TearDown();
    }
    std::filesystem::path Saved(const std::string& rel) const { return saveFolder.Path() / rel; }
};

}  // namespace tintworktest
