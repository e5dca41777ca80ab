/*
 * Checks how Paths picks the folder for saved data from the environment. Each case changes the
 * variables first, then calls Paths::ResetForTests(), and only then asks for the folder.
 */
#include "engine/storage/paths.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

using PathsTest = enginetest::EngineFixture;

TEST_F(PathsTest, PersistentFolderIsThePerUserFolderWithoutATrailingSeparator) {
    enginetest::TempFolder tmp;
    enginetest::ScopedEnv xdg("XDG_DATA_HOME", tmp.Path().c_str());
    Paths::ResetForTests();
    const fs::path folder = Paths::PersistentFolder();
    EXPECT_EQ(folder.parent_path().parent_path(), tmp.Path());
    // A path that ends in a separator has an empty filename(), so this also catches a trailing
    // one.
    EXPECT_EQ(folder.filename(), "joyburrow");
    EXPECT_EQ((folder / "prefs.json").parent_path(), folder);
}

TEST_F(PathsTest, WithoutAnyHomeThePersistentFolderFallsBackToTheCurrentDirectory) {
    enginetest::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    enginetest::ScopedEnv home("HOME", nullptr);
    Paths::ResetForTests();
    // The working directory may already hold this folder, so the test compares before and after
    // rather than expecting it to be absent.
    const bool existed = fs::exists(fs::current_path() / ".joyburrow");
    LogCapture log;
    const fs::path folder = Paths::PersistentFolder();
    EXPECT_EQ(folder, fs::current_path() / ".joyburrow");
    EXPECT_EQ(fs::exists(folder), existed);  // created by the first write, not by asking
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0],
              "Paths: no per-user folder (HOME and XDG_DATA_HOME are unset); saving in " +
                  folder.string());
}
