#include "engine/storage/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using PathsTest = enginetest::EngineFixture;

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string ReadText(const fs::path& path) {
    auto bytes = ReadFileBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

}  // namespace

TEST_F(PathsTest, PersistentFolderFollowsXdgDataHome) {
    struct Case {
        const char* dataHome;  // nullptr: unset; "@" stands for the test's folder
        const char* expected;  // below the test's folder
        int warnings;
    };
    const Case cases[] = {
        {nullptr, "home/.local/share/joyburrow", 0},
        {"", "home/.local/share/joyburrow", 0},
        {"@/data", "data/joyburrow", 0},
        {"relative/data", "home/.local/share/joyburrow", 1},  // invalid by the XDG rules
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        enginetest::TempFolder tmp;
        std::string dataHome = c.dataHome ? c.dataHome : "";
        if (dataHome.rfind('@', 0) == 0) dataHome = tmp.Path().string() + dataHome.substr(1);
        enginetest::ScopedEnv xdg("XDG_DATA_HOME", c.dataHome ? dataHome.c_str() : nullptr);
        enginetest::ScopedEnv home("HOME", (tmp / "home").c_str());
        Paths::ResetForTests();
        LogCapture log;
        const fs::path folder = Paths::PersistentFolder();
        EXPECT_EQ(folder, tmp / c.expected);
        EXPECT_EQ((folder / "prefs.json").parent_path(), folder);  // no trailing separator
        EXPECT_FALSE(fs::exists(folder));  // created by the first write, not by asking
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), size_t(c.warnings));
    }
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

// Earlier versions saved in <data home>/Joyburrow/joyburrow; the saves move once, whole, and
// a new folder that already holds saves is never merged into or replaced.
TEST_F(PathsTest, OldSavesMoveOnceIntoTheNewFolder) {
    enginetest::TempFolder tmp;
    enginetest::ScopedEnv xdg("XDG_DATA_HOME", tmp.Path().c_str());
    const fs::path old = tmp / "Joyburrow" / "joyburrow", now = tmp / "joyburrow";
    auto resolve = [] {
        Paths::ResetForTests();
        return Paths::PersistentFolder();
    };

    WriteText(old / "prefs.json", "{\"old\":1}");
    WriteText(old / "Saves" / "unicorn" / "changes.raw", "work");
    {
        LogCapture log;
        EXPECT_EQ(resolve(), now);
        EXPECT_TRUE(
            log.Contains("Paths: moved the saves from " + old.string() + " to " + now.string()));
    }
    EXPECT_EQ(ReadText(now / "prefs.json"), "{\"old\":1}");
    EXPECT_EQ(ReadText(now / "Saves" / "unicorn" / "changes.raw"), "work");
    EXPECT_FALSE(fs::exists(tmp / "Joyburrow"));  // the emptied folder goes too
    {
        LogCapture log;
        EXPECT_EQ(resolve(), now);  // once: nothing left to move
        EXPECT_TRUE(log.Lines().empty());
    }

    // An empty new folder (made by hand, say) takes the old saves all the same.
    fs::remove_all(now);
    fs::create_directories(now);
    WriteText(old / "prefs.json", "{\"old\":2}");
    EXPECT_EQ(resolve(), now);
    EXPECT_EQ(ReadText(now / "prefs.json"), "{\"old\":2}");

    // Both hold saves: the new ones count, the old ones stay where they are, and a warning says so.
    WriteText(old / "prefs.json", "{\"old\":3}");
    WriteText(tmp / "Joyburrow" / "other.txt", "kept");
    {
        LogCapture log;
        EXPECT_EQ(resolve(), now);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }
    EXPECT_EQ(ReadText(now / "prefs.json"), "{\"old\":2}");
    EXPECT_EQ(ReadText(old / "prefs.json"), "{\"old\":3}");
    EXPECT_EQ(ReadText(tmp / "Joyburrow" / "other.txt"), "kept");
}

TEST_F(PathsTest, UserDirEntryReadsTheShellFormOfUserDirsDirs) {
    const fs::path home = "/home/kid";
    struct Case {
        const char* text;
        const char* expected;  // nullptr: no entry
        const char* rejected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder", ""},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"/media/fotos\"\n",
         "/media/fotos", ""},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$1\"", "/home/kid/My \"Pics\" $1", ""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/kid", ""},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/kid/B", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", nullptr, "Pictures"},  // relative: refused
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", nullptr, "$HOMEWORK/x"},
        {"XDG_PICTURES_DIR=\"$HOME/open\n", nullptr, ""},  // no closing quote
        {"XDG_PICTURES_DIR=$HOME/Bilder\n", nullptr, ""},  // the file's form is quoted
        {"#XDG_PICTURES_DIR=\"$HOME/x\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n", nullptr, ""},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string rejected = "untouched";
        auto dir = Paths::UserDirEntry(c.text, "PICTURES", home, &rejected);
        if (c.expected) {
            ASSERT_TRUE(dir.has_value());
            EXPECT_EQ(*dir, fs::path(c.expected));
        } else {
            EXPECT_FALSE(dir.has_value());
        }
        EXPECT_EQ(rejected, c.rejected);
    }
}

// The pictures folder over the environment's cases: XDG_PICTURES_DIR unset, relative or
// absolute, with and without a user-dirs.dirs (in ~/.config or in $XDG_CONFIG_HOME).
TEST_F(PathsTest, PicturesFolderFollowsTheXdgRules) {
    struct Case {
        const char* env;       // XDG_PICTURES_DIR; nullptr: unset; "@" is the test's folder
        const char* userDirs;  // the XDG_PICTURES_DIR line of user-dirs.dirs; nullptr: no file
        bool configHome;       // the file lies in $XDG_CONFIG_HOME instead of ~/.config
        const char* expected;  // below the test's folder
        int warnings;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, "home/Pictures", 0},
        {"@/env", nullptr, false, "env", 0},
        {"rel/pics", nullptr, false, "home/Pictures", 1},
        {nullptr, "\"$HOME/Bilder\"", false, "home/Bilder", 0},
        {nullptr, "\"$HOME/Images\"", true, "home/Images", 0},
        {"@/env", "\"$HOME/Bilder\"", false, "env", 0},
        {"rel/pics", "\"$HOME/Bilder\"", false, "home/Bilder", 1},
        {nullptr, "\"Fotos\"", false, "home/Pictures", 1},
        {nullptr, "\"@/elsewhere/Fotos\"", false, "elsewhere/Fotos", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.env ? c.env : "(unset)") + " / " +
                     (c.userDirs ? c.userDirs : "(no file)"));
        enginetest::TempFolder tmp;
        auto at = [&tmp](std::string s) {
            const size_t i = s.find('@');
            return i == std::string::npos ? s : s.replace(i, 1, tmp.Path().string());
        };
        const std::string env = c.env ? at(c.env) : "";
        enginetest::ScopedEnv pictures("XDG_PICTURES_DIR", c.env ? env.c_str() : nullptr);
        enginetest::ScopedEnv home("HOME", (tmp / "home").c_str());
        enginetest::ScopedEnv config("XDG_CONFIG_HOME",
                                     c.configHome ? (tmp / "config").c_str() : nullptr);
        if (c.userDirs) {
            const fs::path file =
                (c.configHome ? tmp / "config" : tmp / "home" / ".config") / "user-dirs.dirs";
            WriteText(file, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=" +
                                at(c.userDirs) + "\n");
        }
        Paths::ResetForTests();
        LogCapture log;
        EXPECT_EQ(Paths::PicturesFolder(), tmp / c.expected);
        EXPECT_EQ(Paths::PicturesFolder(), tmp / c.expected);  // worked out once a run
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), size_t(c.warnings));
    }
}
