/*
 * Exercises atomic file writes, guarded reads, no-replace renames and the clean-up of temporary
 * files against a real file system. Each test works in its own TempFolder, sets up files, links,
 * FIFOs or folders there, and then checks return values, file contents and often the exact folder
 * listing. Bytes turns text into the byte vectors that the calls take, and Names gives the listing
 * in which a forgotten temporary would show up. LogCapture is created after the setup, so that it
 * holds only the messages of the calls under test. The clean-up tests fork a child and reap it to
 * obtain a process id that is no longer in use.
 */
#include "engine/storage/file_io.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Only the named files: a left-over temporary file is a fault.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to compare equal to lists
    // written in alphabetical order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FileIO, WriteCreatesFoldersReplacesAndLeavesNoTemporaryFiles) {
    enginetest::TempFolder tmp;
    const fs::path file = tmp / "a/b/user.raw";
    // Zero bytes at the start, middle and end, plus a newline, show that content is neither cut at
    // a terminator nor translated as text.
    std::vector<uint8_t> binary = {0, 1, 2, 0, 255, '\n', 0};
    ASSERT_TRUE(WriteFileAtomic(file, binary));
    EXPECT_EQ(ReadFileBytes(file), binary);

    ASSERT_TRUE(WriteFileAtomic(file, Bytes("second")));
    EXPECT_EQ(ReadFileBytes(file), Bytes("second"));
    ASSERT_TRUE(WriteFileAtomic(file, {}));
    // An empty file reads as an empty vector, which differs from the missing result that the next
    // test expects for a path that cannot be read.
    EXPECT_EQ(ReadFileBytes(file), std::vector<uint8_t>{});
    EXPECT_EQ(Names(tmp / "a/b"), std::vector<std::string>{"user.raw"});
}

TEST(FileIO, ReadGivesNothingForMissingFilesAndFolders) {
    enginetest::TempFolder tmp;
    EXPECT_FALSE(ReadFileBytes(tmp / "missing"));
    EXPECT_FALSE(ReadFileBytes(tmp.Path()));
}

// A FIFO would make a plain open wait for a writer for ever, a device would stream without end.
TEST(FileIO, ReadRefusesAnythingButARegularFileAtOnceAndSaysWhy) {
    enginetest::TempFolder tmp;
    enginetest::TrapFifo fifo(tmp / "pipe");
    ASSERT_TRUE(fifo.Made());
    // A link reaches a device without the privileges needed to create a device node, and shows
    // that the check applies to what the link leads to.
    fs::create_symlink("/dev/zero", tmp / "device");
    fs::create_symlink(tmp / "nowhere", tmp / "dangling");
    const std::pair<fs::path, const char*> cases[] = {
        {tmp / "missing", "no such file"},      {tmp / "dangling", "no such file"},
        {tmp.Path(), "not a regular file"},     {tmp / "pipe", "not a regular file"},
        {tmp / "device", "not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the next.
        std::string whyNot;
        EXPECT_FALSE(ReadFileBytes(path, whyNot)) << path;
        EXPECT_EQ(whyNot, reason) << path;
    }
    EXPECT_FALSE(fifo.Released()) << "a read waited for a writer";
}

TEST(FileIO, FailedWritesAreLoggedAndLeaveNothingBehind) {
    enginetest::TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp / "plain", Bytes("x")));
    fs::create_directory(tmp / "folder");
    LogCapture log;
    // The parent is a file; the target is a folder (the rename fails after the data is written).
    EXPECT_FALSE(WriteFileAtomic(tmp / "plain/child", Bytes("y")));
    EXPECT_FALSE(WriteFileAtomic(tmp / "folder", Bytes("y")));
    // One error for each of the two refused writes.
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
    // The refused rename must leave its source in place, because the next line moves the same
    // file.
    EXPECT_EQ(RenameNoReplace(tmp / "other", tmp / "pic.png"), NoReplaceResult::TargetExists);
    EXPECT_EQ(RenameNoReplace(tmp / "other", tmp / "moved"), NoReplaceResult::Done);
    EXPECT_EQ(ReadFileBytes(tmp / "moved"), Bytes("o"));
}

TEST(FileIO, WriteFollowsALinkAndKeepsIt) {
    enginetest::TempFolder tmp;
    fs::create_directories(tmp / "real");
    ASSERT_TRUE(WriteFileAtomic(tmp / "real/prefs.json", Bytes("old")));
    // A relative target is resolved from the folder that holds the link, here tmp, and not from
    // the current directory. The write therefore goes prefs.json, hop, real/prefs.json.
    fs::create_symlink("real/prefs.json", tmp / "hop");  // relative, and a chain of two
    fs::create_symlink(tmp / "hop", tmp / "prefs.json");
    ASSERT_TRUE(WriteFileAtomic(tmp / "prefs.json", Bytes("new")));
    EXPECT_TRUE(fs::is_symlink(tmp / "prefs.json"));
    EXPECT_TRUE(fs::is_symlink(tmp / "hop"));
    EXPECT_EQ(ReadFileBytes(tmp / "real/prefs.json"), Bytes("new"));
    // The listing covers the folder of the final target, so a temporary made beside the real file
    // would show here.
    EXPECT_EQ(Names(tmp / "real"), std::vector<std::string>{"prefs.json"});
    // A link to nothing yet: the file it names is made.
    fs::create_symlink("real/later.json", tmp / "later.json");
    ASSERT_TRUE(WriteFileAtomic(tmp / "later.json", Bytes("made")));
    EXPECT_TRUE(fs::is_symlink(tmp / "later.json"));
    EXPECT_EQ(ReadFileBytes(tmp / "real/later.json"), Bytes("made"));
}

TEST(FileIO, WriteRefusesToReplaceWhatIsNotARegularFile) {
    enginetest::TempFolder tmp;
    enginetest::TrapFifo fifo(tmp / "pipe");
    ASSERT_TRUE(fifo.Made());
    fs::create_directory(tmp / "folder");
    fs::create_symlink("/dev/null", tmp / "device");
    fs::create_symlink("loop", tmp / "loop");
    struct Case {
        const char* name;
        std::string error;
    };
    // The expected text names a path only where a link led elsewhere: for "device" the message
    // starts with the link's own path and the error then adds /dev/null.
    const Case cases[] = {
        {"pipe", "not a regular file"},
        {"folder", "not a regular file"},
        {"device", "/dev/null is not a regular file"},
        {"loop", "too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case makes the comparison below demand exactly one error per
        // refused write.
        LogCapture log;
        EXPECT_FALSE(WriteFileAtomic(tmp / c.name, Bytes("x"))) << c.name;
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"WriteFileAtomic: could not write " +
                                           (tmp / c.name).string() + ": " + c.error});
    }
    EXPECT_TRUE(fs::is_fifo(tmp / "pipe"));
    EXPECT_TRUE(fs::is_directory(tmp / "folder"));
    EXPECT_TRUE(fs::is_symlink(tmp / "device"));
    // Replacing the link's target by a rename would turn /dev/null into a plain file when run with
    // enough rights.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"device", "folder", "loop", "pipe"}));
    EXPECT_FALSE(fifo.Released());
}

TEST(FileIO, StaleTemporariesOfGoneProcessesAreRemovedAndNothingElse) {
    enginetest::TempFolder tmp;
    // A process id that is surely gone: a child that has exited and been reaped.
    pid_t gone = ::fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // inherited from the test run. The parent must then reap it, since an exited child keeps its
    // process id until it is waited for.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The parent process serves as a live writer other than this one.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    // The second name lies two folders down, so the count of 2 is reached only if subfolders are
    // searched.
    const std::vector<std::string> stale = {"prefs.json.tmp-" + dead + "-0",
                                            "pages/p1/work.raw.tmp-" + dead + "-17"};
    const std::vector<std::string> kept = {
        "prefs.json",
        "prefs.json.tmp-" + alive + "-3",                       // its writer still runs
        "prefs.json.tmp-" + std::to_string(::getpid()) + "-1",  // ours
        "notes.tmp-" + dead,                                    // not our pattern
        "notes.tmp-" + dead + "-x",
        ".tmp-" + dead + "-0",
        "pages/p1/work.raw",
    };
    for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomic(tmp / name, Bytes("half")));
    for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomic(tmp / name, Bytes("keep")));
    fs::create_directory(tmp / ("folder.tmp-" + dead + "-2"));  // only files go
    LogCapture log;
    EXPECT_EQ(RemoveStaleTemporaries(tmp.Path()), 2);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(tmp / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadFileBytes(tmp / name), Bytes("keep")) << name;
    EXPECT_TRUE(fs::is_directory(tmp / ("folder.tmp-" + dead + "-2")));
    EXPECT_TRUE(log.Contains("Storage: removed 2 temporary files of interrupted writes from " +
                             tmp.Path().string()));
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(RemoveStaleTemporaries(tmp / "missing"), 0);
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
    // The call takes one target file, not a folder: of the two temporaries with the dead process
    // id, only the one named after changes.raw goes, hence 1.
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(target), 1);
    EXPECT_FALSE(std::filesystem::exists(tmp / names[0]));
    // Starts at 1 because names[0] is the one entry that had to go.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(std::filesystem::exists(tmp / names[i])) << names[i];
}
