// What the Application does with the persistent folder at start and at finish.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ApplicationStorageTest : public enginetest::EngineFixture {
  protected:
    enginetest::TempFolder tmp;

    // Points both the paths and the preferences at the folder. The tests call it before
    // StartEngine, since what the start and the finish do there is what they check.
    void UseSaveFolder(const fs::path& folder) {
        Paths::SetPersistentFolder(folder);
        PlayerPrefs::ResetForTests(folder);
    }
};

TEST_F(ApplicationStorageTest, StartRemovesTemporariesThatAnEndedRunLeftBehind) {
    // Makes a process id that belongs to no running process: the child leaves at once through
    // _exit, which skips the exit handlers it inherited from the test program, and waitpid reaps
    // it, since an unreaped child would still occupy its id.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    UseSaveFolder(tmp.Path());
    const fs::path stale = tmp / ("prefs.json.tmp-" + std::to_string(gone) + "-4");
    ASSERT_TRUE(WriteFileAtomic(stale, std::vector<uint8_t>(100, 'x')));
    StartEngine();
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(ApplicationStorageTest, SavesThatFailAtFinishAreInTheReport) {
    // A file where the save folder should be: no save can succeed.
    ASSERT_TRUE(WriteFileAtomic(tmp / "blocker", {}));
    UseSaveFolder(tmp / "blocker" / "save");
    AppConfig config;
    config.reportPath = (tmp / "report.json").string();
    // Drops problems logged earlier in this process, so they do not end up in this run's report.
    Log::ClearProblems();
    StartEngine(config);
    Step(2);
    PlayerPrefs::SetInt("Difficulty", 1);
    BackgroundWriter::Write(tmp / "blocker" / "save" / "page.raw", {1, 2, 3});
    app->Finish();
    std::ifstream in(tmp / "report.json");
    // With exceptions turned off, a missing or broken report parses to a discarded value, which
    // fails the is_object check instead of throwing.
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    const std::string prefix =
        "WriteFileAtomic: could not write " + (tmp / "blocker" / "save").string();
    int failedSaves = 0;
    for (const auto& error : report["errors"])
        if (error.get<std::string>().rfind(prefix, 0) == 0) ++failedSaves;
    // One failure for the preferences and one for page.raw.
    EXPECT_EQ(failedSaves, 2) << report.dump(1);
}

}  // namespace
