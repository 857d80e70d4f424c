#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/sqlite/SqliteAnalytics.h"
#include "engine/store/sqlite/SqlitePrefs.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using vintrel::test::RunResult;

// A run that no longer ends is a failure, not a hang of the suite.
constexpr const char* RUN_LIMIT = "timeout 120 ";

/// Headless runs of the shipped game over a copy of its assets, with bad data put in.
class BadDataRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-baddata-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::copy(VINTREL_ASSETS, Assets(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Assets() const { return m_dir / "assets"; }
    fs::path Data() const { return m_dir / "data"; }

    /// `prefix` runs before the game in the same shell (a umask, a file size limit).
    RunResult Vintrel(const std::string& args, const std::string& prefix = "") const {
        return vintrel::test::RunCommand(prefix + RUN_LIMIT + VINTREL_BINARY + " --assets " + Assets().string() + " --data-dir " +
                                         Data().string() + " " + args);
    }

    /// Level1 of the shipped assets with `child` added under its root: JSON text, spliced in
    /// as it is so it may hold what no JSON library writes.
    void BreakLevel1(const std::string& child) const {
        const fs::path file = Assets() / "Levels" / "Level1.json";
        std::ifstream in(file);
        nlohmann::json level = nlohmann::json::parse(in);
        level["children"].push_back("@CHILD@");
        std::string text = level.dump();
        text.replace(text.find("\"@CHILD@\""), std::string("\"@CHILD@\"").size(), child);
        std::ofstream(file) << text;
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }

    int StoredLevel() const { return engine::SqlitePrefs::Open(Data() / "prefs.db")->GetInt("LAST_LEVEL", -1); }

    fs::path m_dir;
};

std::string DeepChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(BadDataRunTest, ABrokenLevelEndsEveryKindOfRunWithStatusTwoAndItsReason) {
    struct Case {
        const char* name;
        std::string child;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a number no double holds", R"({"name": "Far", "transform": {"position": [0, 1e400, 0]}})", "out of range"},
        {"a number no float holds", R"({"name": "Far", "transform": {"position": [0, 1e300, 0]}})", "out of range"},
        {"two RectTransforms", R"({"name": "Twice", "components": [{"type": "RectTransform"}, {"type": "RectTransform"}]})",
         "a second transform"},
        {"children 30,000 deep", DeepChildren(30000), "deeper than 256"},
    };
    const std::vector<std::string> runs = {"--headless --levels 1-1 --autoplay perfect",
                                           "--headless --level 1 --autoplay perfect", "--headless --level 1 --frames 30"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(VINTREL_ASSETS "/Levels/Level1.json", Assets() / "Levels" / "Level1.json",
                      fs::copy_options::overwrite_existing);
        BreakLevel1(c.child);
        for (const std::string& run : runs) {
            SCOPED_TRACE(run);
            const RunResult result = Vintrel(run);
            EXPECT_EQ(result.status, 2) << result.out;
            EXPECT_NE(result.out.find("Level1.json"), std::string::npos) << result.out;
            EXPECT_NE(result.out.find(c.reason), std::string::npos) << result.out;
            EXPECT_NE(result.out.find("level 1 did not load"), std::string::npos) << result.out;
        }
        const RunResult validated = Vintrel("--validate-levels");
        EXPECT_EQ(validated.status, 1) << validated.out;
        EXPECT_NE(validated.out.find("Levels/Level1: does not load:"), std::string::npos) << validated.out;
        EXPECT_NE(validated.out.find(c.reason), std::string::npos) << validated.out;
    }
}

TEST_F(BadDataRunTest, ABadRemoteSettingsFileIsReportedAndTheRunGoesOn) {
    const std::vector<std::pair<std::string, const char*>> cases = {
        {R"({"first_ad": 1e400})", "out of range"},
        {R"({"first_ad": 30} trailing)", "not valid JSON"},
        {std::string("{\"first_ad\": 30}\0trailing", 25), "a NUL byte at offset 16"},
        {std::string(100000, '[') + std::string(100000, ']'), "deeper than 256"},
    };
    fs::create_directories(Data());
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        std::ofstream(Data() / engine::SqliteAnalytics::REMOTE_CONFIG_FILE) << text;
        const RunResult result = Vintrel("--headless --frames 10 --remote-delay 0");
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_NE(result.out.find(engine::SqliteAnalytics::REMOTE_CONFIG_FILE), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(reason), std::string::npos) << result.out;
    }
}

TEST_F(BadDataRunTest, TheLevelNumberStaysWithinItsBound) {
    const RunResult last = Vintrel("--headless --level 1000000 --autoplay perfect");
    ASSERT_EQ(last.status, 0) << last.out;
    EXPECT_EQ(StoredLevel(), 1000000) << last.out;

    engine::SqlitePrefs::Open(Data() / "prefs.db")->SetInt("LAST_LEVEL", -5);
    const RunResult negative = Vintrel("--headless --autoplay perfect --trace -");
    ASSERT_EQ(negative.status, 0) << negative.out;
    EXPECT_EQ(Count(negative.out, "LAST_LEVEL is -5, outside 0..1000000; level 0 is played"), 1) << negative.out;
    EXPECT_EQ(StoredLevel(), 1) << negative.out;
}

TEST_F(BadDataRunTest, AFailedWriteIsReportedOncePerKeyAndNeverTracedAsSaved) {
    ASSERT_EQ(Vintrel("--headless --levels 1-1 --autoplay perfect").status, 0);
    ASSERT_EQ(StoredLevel(), 2);
    // Another writer holds the file for the whole run: every write of the game fails.
    sqlite3* other_writer = nullptr;
    ASSERT_EQ(sqlite3_open((Data() / "prefs.db").c_str(), &other_writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other_writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const RunResult refused = Vintrel("--headless --levels 3-5 --autoplay perfect --trace -");
    sqlite3_exec(other_writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other_writer);

    ASSERT_EQ(refused.status, 0) << refused.out;
    EXPECT_EQ(Count(refused.out, "could not write \"LAST_LEVEL\""), 1) << refused.out;
    EXPECT_EQ(Count(refused.out, "6 writes of \"LAST_LEVEL\""), 1) << refused.out;
    int traced = 0;
    std::istringstream lines(refused.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] != "prefs" || event["key"] != "LAST_LEVEL") continue;
        ++traced;
        EXPECT_EQ(event["ok"], false) << line;
    }
    EXPECT_EQ(traced, 6);
    EXPECT_EQ(StoredLevel(), 2);

    // Once the file is free again the next write of the key is saved.
    ASSERT_EQ(Vintrel("--headless --levels 6-6 --autoplay perfect").status, 0);
    EXPECT_EQ(StoredLevel(), 7);
}

TEST_F(BadDataRunTest, TheDataFolderAndItsDatabasesAreTheOwnersOnly) {
    const RunResult run = Vintrel("--headless --levels 1-1 --autoplay perfect", "umask 022; ");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(Data()), fs::perms::owner_all);
    int databases = 0;
    for (const auto& entry : fs::directory_iterator(Data())) {
        if (entry.path().extension() != ".db" && entry.path().string().find(".db-") == std::string::npos) continue;
        ++databases;
        EXPECT_EQ(mode(entry.path()), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
    }
    EXPECT_GE(databases, 2);
}

}  // namespace
