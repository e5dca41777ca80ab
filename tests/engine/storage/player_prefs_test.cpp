/*
 * Checks a key-value store for ints, floats and strings that lives in memory and reaches disk as
 * prefs.json when Save is called. The store is static, so the fixture points it at a temporary
 * folder before a test body runs, and Restart points it there again to drop what is in memory and
 * force the next read to come from the file. Reading is lazy: a test can write the file after the
 * reset, and the first Get or an explicit Load takes it in. Unreadable files are renamed within
 * the same folder, where the tests look for them.
 */
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public enginetest::EngineFixture {
  protected:
    enginetest::TempFolder tmp;
    fs::path File() const { return tmp / "prefs.json"; }

    void SetUp() override {
        EngineFixture::SetUp();
        // The store outlives a single test, so without this reset values set by an earlier test in
        // the same process would still be there.
        PlayerPrefs::ResetForTests(tmp.Path());
    }

    // As a new run of the app sees the store.
    void Restart() { PlayerPrefs::ResetForTests(tmp.Path()); }

    // Call this after a reset and before the first access, or the store has already looked at the
    // folder. A failed ASSERT here returns from this helper alone; the calling test carries on.
    void WriteFile(const std::string& text) {
        ASSERT_TRUE(WriteFileAtomic(File(), std::vector<uint8_t>(text.begin(), text.end())));
    }

    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(tmp.Path()))
            if (e.path().filename().string().starts_with("prefs.json.corrupt-"))
                out.push_back(e.path());
        // Directory iteration has no defined order, so sorting gives callers a stable list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestartWithTheirTypes) {
    const float inf = std::numeric_limits<float>::infinity();
    // The literal is split because "b" is a hex digit: joined up, the escape would be read as
    // \xffb.
    const std::string notUtf8 =
        "a\xff"
        "b";
    PlayerPrefs::SetInt("Difficulty", 1);
    PlayerPrefs::SetInt("difficulty", -7);  // keys are case-sensitive
    PlayerPrefs::SetInt("Min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("Max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("HighScore_Regular", 12.0f);  // whole, yet a float
    PlayerPrefs::SetFloat("Tenth", 0.1f);
    // The smallest positive float, which is lost if the text form has too few digits or denormals
    // are flushed to zero.
    PlayerPrefs::SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    // JSON numbers cannot express infinities or NaN, so these three need a form of their own in
    // the file.
    PlayerPrefs::SetFloat("Inf", inf);
    PlayerPrefs::SetFloat("NegInf", -inf);
    PlayerPrefs::SetFloat("NaN", std::nanf(""));
    PlayerPrefs::SetString("LineConfig", "Zimmi's \"crayon\"\n\tü");
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("NotUtf8", notUtf8);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();

    EXPECT_EQ(PlayerPrefs::GetInt("Difficulty"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("difficulty"), -7);
    EXPECT_EQ(PlayerPrefs::GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("HighScore_Regular"), 12.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore_Regular", -1), -1);  // not an int
    EXPECT_EQ(PlayerPrefs::GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("Inf"), inf);
    EXPECT_EQ(PlayerPrefs::GetFloat("NegInf"), -inf);
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("NaN")));
    EXPECT_EQ(PlayerPrefs::GetString("LineConfig"), "Zimmi's \"crayon\"\n\tü");
    // GetString gives "" for a missing key as well, so only HasKey can show that the empty string
    // was stored.
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    // Not valid text: kept as far as it is readable rather than failing the whole save.
    EXPECT_EQ(PlayerPrefs::GetString("NotUtf8"),
              "a\xef\xbf\xbd"
              "b");
    // A file that the store wrote itself must load without being taken for a damaged one.
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PlayerPrefsTest, MissingKeysAndWrongTypesReadAsDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("Nope"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Nope"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Nope"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Nope", 5), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("Nope"));

    // Types are not converted on reading: the string "3" does not become the number 3.
    PlayerPrefs::SetString("Key", "3");
    EXPECT_EQ(PlayerPrefs::GetInt("Key"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Key"), 0.0f);
    PlayerPrefs::SetInt("Key", 3);  // a new type replaces the old
    EXPECT_EQ(PlayerPrefs::GetString("Key"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Key"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Key"), 0.0f);
}

TEST_F(PlayerPrefsTest, DeletionsArePersisted) {
    PlayerPrefs::SetFloat("HighScore_Easy", 12.0f);
    PlayerPrefs::SetInt("BabySisTrigger", 1);
    PlayerPrefs::SetInt("Confetti", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The deletion has to work on entries loaded from the file, not just on ones set in this run.
    Restart();
    PlayerPrefs::DeleteKey("HighScore_Easy");
    // Deleting an absent key is harmless, and the Save after it still succeeds.
    PlayerPrefs::DeleteKey("NotThere");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("HighScore_Easy"));
    EXPECT_TRUE(PlayerPrefs::HasKey("BabySisTrigger"));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("BabySisTrigger"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Confetti"));
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    // Having nothing to write counts as success, so Save returns true without touching the disk.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File()));  // a first run with nothing set leaves no file

    PlayerPrefs::SetInt("Difficulty", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // With the file gone, a later write shows itself by making the file appear again.
    fs::remove(File());
    PlayerPrefs::SetInt("Difficulty", 1);  // same value: no change
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File()));

    PlayerPrefs::SetInt("Difficulty", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    // The stored 0 is also the usual default, so a default of -1 is passed to tell it from a
    // missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Difficulty", -1), 0);
}

TEST_F(PlayerPrefsTest, ReadsTheDocumentedFileFormat) {
    // Each key maps to an object with one member, whose name is the type tag: i, f or s. The tag
    // decides the type, not the look of the number, so 12 under f is a float. An infinity is
    // written as a string under f.
    WriteFile(R"({"Difficulty": {"i": 1}, "HighScore_Regular": {"f": 12}, "Brush": {"s": "Crayon"},
                 "HighScore_Hard": {"f": "inf"}})");
    EXPECT_EQ(PlayerPrefs::GetInt("Difficulty"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("HighScore_Regular"), 12.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore_Regular", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Brush"), "Crayon");
    EXPECT_TRUE(std::isinf(PlayerPrefs::GetFloat("HighScore_Hard")));
}

// Nothing the user had is destroyed: the unreadable file is kept, byte for byte.
TEST_F(PlayerPrefsTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // One entry that breaks the format is enough to reject the whole file, and so is a file of no
    // bytes at all.
    const std::vector<std::string> corrupt = {
        "",
        "{\"Difficulty\": {\"i\": 1}",  // cut short
        "[1, 2]",
        "{\"Difficulty\": 1}",                     // untyped
        "{\"Difficulty\": {\"i\": 1.5}}",          // a float tagged int
        "{\"Difficulty\": {\"i\": 99999999999}}",  // beyond int
        "{\"Difficulty\": {\"x\": 1}}",
        "{\"Difficulty\": {\"i\": 1, \"f\": 2.0}}",
        "{\"Difficulty\": {\"s\": 3}}",
        "\x89PNG\r\n",
    };
    for (const auto& text : corrupt) {
        SCOPED_TRACE(text);
        // A folder per case keeps the count of set-aside files at one; the fixture's own folder is
        // not used here.
        enginetest::TempFolder folder;
        PlayerPrefs::ResetForTests(folder.Path());
        ASSERT_TRUE(WriteFileAtomic(folder / "prefs.json", {text.begin(), text.end()}));
        // Capturing starts before the first Get, since that call is what loads the file and logs
        // the warning.
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("Difficulty", -1), -1);

        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(folder.Path())) kept.push_back(e.path());
        // One file in all means the bad one was renamed rather than copied: prefs.json itself is
        // gone.
        ASSERT_EQ(kept.size(), 1u);
        const std::string name = kept[0].filename().string();
        EXPECT_TRUE(name.starts_with("prefs.json.corrupt-")) << name;
        EXPECT_EQ(ReadFileBytes(kept[0]), std::vector<uint8_t>(text.begin(), text.end()));
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  std::vector<std::string>{"PlayerPrefs: prefs.json is unreadable; kept as " +
                                           name + "; starting with an empty store"});

        PlayerPrefs::SetInt("Difficulty", 1);  // the new store saves normally
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::ResetForTests(folder.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("Difficulty"), 1);
        // Checked again after the save, which must write a new prefs.json and leave the kept copy
        // alone.
        EXPECT_EQ(ReadFileBytes(kept[0]), std::vector<uint8_t>(text.begin(), text.end()));
    }
}

TEST_F(PlayerPrefsTest, AFifoInPlaceOfTheFileIsSetAsideWithoutWaiting) {
    // Opening a FIFO for reading normally blocks until a writer comes. The trap steps in after
    // five seconds, so a store that waits fails the test instead of hanging it. Its destructor
    // removes whatever is at the path, here the prefs.json saved below, so the last reads must
    // happen while it is in scope.
    enginetest::TrapFifo fifo(File());
    ASSERT_TRUE(fifo.Made());
    LogCapture log;
    PlayerPrefs::Load();
    EXPECT_FALSE(fifo.Released()) << "the store waited for a writer";
    auto kept = SetAsideFiles();
    ASSERT_EQ(kept.size(), 1u);
    // The FIFO itself was moved; nothing tried to read it and copy its contents.
    EXPECT_TRUE(fs::is_fifo(kept[0]));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "PlayerPrefs: prefs.json is unreadable (not a regular file); kept as " +
                  kept[0].filename().string() + "; starting with an empty store"});
    PlayerPrefs::SetInt("Difficulty", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Difficulty"), 1);
}

TEST_F(PlayerPrefsTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    // Two bad files within one second get the same time stamp.
    WriteFile("first bad");
    PlayerPrefs::Load();
    // Puts the store back to its state before the first read, so that the next Load looks at the
    // folder again.
    Restart();
    WriteFile("second bad");
    PlayerPrefs::Load();
    Restart();
    fs::create_directory(File());  // not even a file
    PlayerPrefs::Load();

    auto kept = SetAsideFiles();
    // Two files and the directory, each under its own name although the stamps may be equal.
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> contents;
    // The directory yields no bytes and is skipped, which leaves two texts for the three kept
    // entries.
    for (const auto& p : kept)
        if (auto bytes = ReadFileBytes(p)) contents.emplace_back(bytes->begin(), bytes->end());
    // The names need not sort in the order the files were set aside, so the contents are compared
    // as a sorted set.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
    EXPECT_FALSE(fs::exists(File()));
}

// Four threads write 200 keys each, k0_0 to k3_199, so no two threads share a key and 800 values
// must be there at the end.
TEST_F(PlayerPrefsTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                PlayerPrefs::SetInt(std::string("k")
                                        .append(std::to_string(t))
                                        .append("_")
                                        .append(std::to_string(i)),
                                    i);
                // Saves at i = 0, 50, 100 and 150 overlap with the other threads' writes. A change
                // made while a save is running must still count as unsaved afterwards, or the
                // final Save would skip it.
                if (i % 50 == 0) PlayerPrefs::Save();
            }
        });
    for (auto& th : threads) th.join();
    // Runs after the joins, so it covers the last writes of the threads, which came after their
    // own last saves.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(PlayerPrefs::GetInt(std::string("k")
                                              .append(std::to_string(t))
                                              .append("_")
                                              .append(std::to_string(i)),
                                          -1),
                      i);
}
