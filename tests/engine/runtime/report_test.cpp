// The run report is one whole file: written complete into place or not at all.
#include "engine/core/report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class RunReportTest : public enginetest::EngineFixture {
  protected:
    fs::path folder;
    void SetUp() override {
        EngineFixture::SetUp();
        folder = fs::temp_directory_path() /
                 ("joy_report_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        StartEngine();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(folder);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(RunReportTest, ReplacesTheReportWholeAndLeavesNoTemporaryFiles) {
    const fs::path path = folder / "runs" / "r.json";  // missing folders are made
    Step(3);
    ASSERT_TRUE(app->WriteReport(path.string()));
    Step(2);
    ASSERT_TRUE(app->WriteReport(path.string()));
    const auto report = nlohmann::json::parse(Read(path));
    EXPECT_EQ(report["frames"], 5);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "only the report itself";
}

TEST_F(RunReportTest, AFailedWriteIsLoggedAndKeepsTheEarlierReport) {
    const fs::path path = folder / "r.json";
    ASSERT_TRUE(app->WriteReport(path.string()));
    const std::string before = Read(path);
    engine::LogCapture log;
    // A file stands where the report's folder should be: the write cannot happen.
    EXPECT_FALSE(app->WriteReport((path / "inner.json").string()));
    EXPECT_TRUE(
        log.Contains("Application: cannot write the report to " + (path / "inner.json").string()));
    EXPECT_EQ(Read(path), before);
}

// A problem naming a file whose name is not UTF-8 (a damaged brush file, a folder with a byte
// 0xFF) reaches the report escaped; the report is still written and is valid JSON.
TEST_F(RunReportTest, TextThatIsNotUtf8IsEscapedInTheLogAndTheReport) {
    const fs::path path = folder / "r.json";
    engine::LogCapture log;
    engine::Log::Warning("Brushes: cannot read /data/d-\xFF/crayon.json");
    engine::Report::Publish("lastPage", std::string("gar\xC3"
                                                    "den"));
    engine::Report::Publish("pages", std::vector<std::string>{"ok", "\xFE"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Brushes: cannot read /data/d-\\xFF/crayon.json");
    ASSERT_TRUE(app->WriteReport(path.string()));
    const auto report = nlohmann::json::parse(Read(path));
    EXPECT_EQ(report["warnings"].back(), "Brushes: cannot read /data/d-\\xFF/crayon.json");
    EXPECT_EQ(report["figures"]["lastPage"], "gar\\xC3den");
    EXPECT_EQ(report["figures"]["pages"][1], "\\xFE");
}

// A long run shows its resident memory once a simulated minute and at the end, and how many
// scenes it loaded: the figures a soak compares.
TEST_F(RunReportTest, SamplesResidentMemoryEverySimulatedMinute) {
    const fs::path path = folder / "r.json";
    StepSeconds(59.5, 0.5);
    ASSERT_TRUE(app->WriteReport(path.string()));
    auto report = nlohmann::json::parse(Read(path));
    EXPECT_TRUE(report["memory"]["residentKiBByMinute"].empty()) << "not a full minute yet";
    EXPECT_EQ(report["sceneLoads"], 1) << "the start scene";

    StepSeconds(121, 0.5);
    ASSERT_TRUE(app->WriteReport(path.string()));
    report = nlohmann::json::parse(Read(path));
    const auto& samples = report["memory"]["residentKiBByMinute"];
    ASSERT_EQ(samples.size(), 3u) << "at 60, 120 and 180 s";
    for (const auto& kib : samples) EXPECT_GT(kib.get<long>(), 0);
    EXPECT_GT(report["memory"]["residentKiBAtEnd"].get<long>(), 0);
}

}  // namespace
