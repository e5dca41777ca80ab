// The run report is one whole file: written complete into place or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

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
    for (const auto& entry : fs::directory_iterator(path.parent_path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "only the report itself";
}

TEST_F(RunReportTest, AFailedWriteIsLoggedAndKeepsTheEarlierReport) {
    const fs::path path = folder / "r.json";
    ASSERT_TRUE(app->WriteReport(path.string()));
    const std::string before = Read(path);
    engine::LogCapture log;
    // A file stands where the report's folder should be: the write cannot happen.
    EXPECT_FALSE(app->WriteReport((path / "inner.json").string()));
    EXPECT_TRUE(log.Contains("Application: cannot write the report to " + (path / "inner.json").string()));
    EXPECT_EQ(Read(path), before);
}

}  // namespace
