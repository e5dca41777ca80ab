// The command line refuses what it cannot take as given, with a message for the user and
// exit code 2, rather than running with a guess.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each row pairs arguments with the entire message expected, compared for equality, so a change of
// wording in the parser must be made here too. Many of the values are ones a lenient reader such
// as strtod would accept: hexadecimal, a leading blank, "inf", "nan".
TEST(CommandLineTest, BadValuesAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--seconds", "0x10"},
         "joyburrow: --seconds needs a number of seconds >= 0, not \"0x10\""},
        {{"--seconds", " 1"}, "joyburrow: --seconds needs a number of seconds >= 0, not \" 1\""},
        {{"--seconds", "1 "}, "joyburrow: --seconds needs a number of seconds >= 0, not \"1 \""},
        {{"--seconds", "inf"}, "joyburrow: --seconds needs a number of seconds >= 0, not \"inf\""},
        {{"--seconds", "-1"}, "joyburrow: --seconds needs a number of seconds >= 0, not \"-1\""},
        {{"--frames", " 7"}, "joyburrow: --frames needs a whole number >= 0, not \" 7\""},
        {{"--seed", "0x1"}, "joyburrow: --seed needs a whole number >= 0, not \"0x1\""},
        {{"--screenshot", "0x1:a.png"},
         "joyburrow: --screenshot needs TIME:FILE (for example 2.5:shot.png), not \"0x1:a.png\""},
        {{"--script", ""}, "joyburrow: --script needs a value"},
        {{"--save-dir", ""}, "joyburrow: --save-dir needs a value"},
        {{"--report", "", "--headless"}, "joyburrow: --report needs a value"},
        {{"--dpi", "10"}, "joyburrow: --dpi needs dots per inch from 30 to 2000, not \"10\""},
        {{"--dpi", "nan"}, "joyburrow: --dpi needs dots per inch from 30 to 2000, not \"nan\""},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        // args[1] is the refused value, printed to tell which row failed, so every row needs at
        // least two arguments.
        EXPECT_EQ(CommandLine::Parse(c.args, cl, error), CommandLine::Outcome::Error) << c.args[1];
        EXPECT_EQ(error, c.error);
    }
}

// The strict parsing must still take a plus sign, a missing leading zero and an exponent: "1e1"
// gives 10. Every value here is exact in binary, so plain equality is enough.
TEST(CommandLineTest, PlainNumbersAreTaken) {
    const std::pair<std::string, double> cases[] = {
        {"2", 2}, {"0.5", 0.5}, {"+3", 3}, {".25", 0.25}, {"1e1", 10}};
    for (const auto& [text, seconds] : cases) {
        CommandLine cl;
        std::string error;
        // Stops at a refused text, since the seconds checked next would mean nothing.
        ASSERT_EQ(CommandLine::Parse({"--seconds", text}, cl, error), CommandLine::Outcome::Run)
            << text << error;
        EXPECT_EQ(cl.app.seconds, seconds);
    }
}

TEST(CommandLineTest, AScriptThatIsNoFileStopsTheRunWithExitCode2) {
    enginetest::TempFolder tmp;
    testing::internal::CaptureStderr();
    // The temporary folder itself is passed as the script: the path exists, yet it is not a
    // regular file.
    const int rc = RunJoyburrow({"--headless", "--seconds", "1", "--script", tmp.Path().string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 2);
    // Searches for the message instead of comparing all of stderr, so other output of the run does
    // not matter.
    EXPECT_NE(
        err.find("joyburrow: cannot read script " + tmp.Path().string() + " (not a regular file)"),
        std::string::npos)
        << err;
}

TEST(CommandLineTest, ADataFolderThatCannotBeUsedEndsTheRunWithExitCode1AndSaysWhy) {
    enginetest::TempFolder tmp;
    // An empty file makes the "not a folder" case; "missing" is never created.
    ASSERT_TRUE(engine::WriteFileAtomic(tmp / "file", {}));
    const std::pair<std::string, std::string> cases[] = {{"missing", "no such folder"},
                                                         {"file", "not a folder"}};
    for (const auto& [name, reason] : cases) {
        engine::Log::ClearProblems();  // the report lists the problems of its run only
        engine::LogCapture log;
        // The report lies beside the refused folder, not in it, so it can be written although the
        // run fails.
        const fs::path report = tmp / (name + ".json");
        const int rc =
            RunJoyburrow({"--headless", "--seconds", "1", "--data-dir", (tmp / name).string(),
                          "--save-dir", (tmp / "save").string(), "--report", report.string()});
        EXPECT_EQ(rc, 1) << name;
        const std::string line = "joyburrow: the data folder " + (tmp / name).string() +
                                 " cannot be used (" + reason + ")";
        EXPECT_TRUE(log.Contains(line)) << name;
        std::ifstream in(report);
        // With exceptions off, a missing or malformed report gives a discarded value, which the
        // is_object check below turns into a test failure.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object()) << name;
        // Equality with a one-element array also fails if the run reports any further error.
        EXPECT_EQ(json["errors"], nlohmann::json::array({line})) << name;
    }
}

}  // namespace
