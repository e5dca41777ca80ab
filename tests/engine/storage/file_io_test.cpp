#include "engine/storage/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Only the named files: a left-over temporary file is a fault.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FileIO, WriteCreatesFoldersReplacesAndLeavesNoTemporaryFiles) {
    enginetest::TempFolder tmp;
    const fs::path file = tmp / "a/b/user.raw";
    std::vector<uint8_t> binary = {0, 1, 2, 0, 255, '\n', 0};
    ASSERT_TRUE(WriteFileAtomic(file, binary));
    EXPECT_EQ(ReadFileBytes(file), binary);

    ASSERT_TRUE(WriteFileAtomic(file, Bytes("second")));
    EXPECT_EQ(ReadFileBytes(file), Bytes("second"));
    ASSERT_TRUE(WriteFileAtomic(file, {}));
    EXPECT_EQ(ReadFileBytes(file), std::vector<uint8_t>{});
    EXPECT_EQ(Names(tmp / "a/b"), std::vector<std::string>{"user.raw"});
}

TEST(FileIO, ReadGivesNothingForMissingFilesAndFolders) {
    enginetest::TempFolder tmp;
    EXPECT_FALSE(ReadFileBytes(tmp / "missing"));
    EXPECT_FALSE(ReadFileBytes(tmp.Path()));
}

TEST(FileIO, FailedWritesAreLoggedAndLeaveNothingBehind) {
    enginetest::TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "plain", Bytes("x")));
    fs::create_directory(tmp / "folder");
    LogCapture log;
    // The parent is a file; the target is a folder (the rename fails after the data is written).
    EXPECT_FALSE(WriteFileAtomic(tmp / "plain/child", Bytes("y")));
    EXPECT_FALSE(WriteFileAtomic(tmp / "folder", Bytes("y")));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_EQ(ReadFileBytes(tmp / "plain"), Bytes("x"));
    EXPECT_TRUE(fs::is_directory(tmp / "folder"));
    EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"folder", "plain"}));
}

TEST(FileIO, NoReplaceKeepsAnExistingFile) {
    enginetest::TempFolder tmp;
    EXPECT_EQ(WriteFileAtomicNoReplace(tmp / "pic.png", Bytes("first")), NoReplaceResult::Done);
    EXPECT_EQ(WriteFileAtomicNoReplace(tmp / "pic.png", Bytes("second")),
              NoReplaceResult::TargetExists);
    EXPECT_EQ(ReadFileBytes(tmp / "pic.png"), Bytes("first"));
    EXPECT_EQ(Names(tmp.Path()), std::vector<std::string>{"pic.png"});

    ASSERT_TRUE(WriteFileAtomic(tmp / "other", Bytes("o")));
    EXPECT_EQ(RenameNoReplace(tmp / "other", tmp / "pic.png"), NoReplaceResult::TargetExists);
    EXPECT_EQ(RenameNoReplace(tmp / "other", tmp / "moved"), NoReplaceResult::Done);
    EXPECT_EQ(ReadFileBytes(tmp / "moved"), Bytes("o"));
}

// A write killed mid-way leaves "<name>.tmp-<pid>-<n>" behind; those of dead processes go,
// those of live ones (this one included) and other files stay.
TEST(FileIo, LeftoverTemporariesOfDeadWritersAreRemoved) {
    enginetest::TempFolder tmp;
    const std::filesystem::path target = tmp / "changes.raw";
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);  // a pid that surely belongs to no process now
    const std::vector<std::string> names = {
        "changes.raw.tmp-" + std::to_string(child) + "-3",       // dead writer: goes
        "changes.raw.tmp-" + std::to_string(::getpid()) + "-1",  // this process: stays
        "changes.raw.tmp-1-0",                                   // a live process: stays
        "icon.png.tmp-" + std::to_string(child) + "-0",          // another file's: stays
        "changes.raw"};
    for (const auto& n : names) ASSERT_TRUE(engine::WriteFileAtomic(tmp / n, {1, 2, 3}));
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(target), 1);
    EXPECT_FALSE(std::filesystem::exists(tmp / names[0]));
    for (size_t i = 1; i < names.size(); ++i) EXPECT_TRUE(std::filesystem::exists(tmp / names[i])) << names[i];
}
