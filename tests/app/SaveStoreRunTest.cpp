#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// Starts of the shipped game over one data folder, read back from their traces.
class SaveStoreRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-save-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::vector<Json> Start() {
        const fs::path trace = m_dir / "trace.jsonl";
        const auto result = vintrel::test::RunCommand(std::string(VINTREL_BINARY) + " --headless --assets " VINTREL_ASSETS +
                                                      " --scene IngameScene --frames 5 --data-dir " + (m_dir / "data").string() +
                                                      " --trace " + trace.string());
        EXPECT_EQ(result.status, 0) << result.out;
        std::vector<Json> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(Json::parse(line));
        return lines;
    }
    static std::vector<std::string> SaveWrites(const std::vector<Json>& lines) {
        std::vector<std::string> keys;
        for (const Json& line : lines)
            if (line["event"] == "prefs" && line["key"].get<std::string>().starts_with("vask_savedata"))
                keys.push_back(line["key"]);
        return keys;
    }
    static Json StorageLine(const std::vector<Json>& lines) {
        for (const Json& line : lines)
            if (line["event"] == "user_storage") return line;
        return Json();
    }

    fs::path m_dir;
};

TEST_F(SaveStoreRunTest, TheNextStartReadsTheSavesAndCountsItself) {
    const std::vector<Json> first = Start();
    EXPECT_EQ(SaveWrites(first), (std::vector<std::string>{"vask_savedataSaveData", "vask_savedataLineLinksData"}));
    ASSERT_TRUE(StorageLine(first).is_object());
    EXPECT_EQ(StorageLine(first)["runApp"], 1);

    const std::vector<Json> second = Start();
    EXPECT_TRUE(SaveWrites(second).empty()) << "both records were read back";
    ASSERT_TRUE(StorageLine(second).is_object());
    EXPECT_EQ(StorageLine(second)["runApp"], 2);
}

}  // namespace
