#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Stats.h"
#include "engine/store/sqlite/SqliteAnalytics.h"
#include "engine/store/sqlite/SqlitePrefs.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using engine::AnalyticsStore;
using vintrel::Stats;
using vintrel::test::RunResult;

AnalyticsStore::Event Progression(const std::string& session, const std::string& status, const std::string& id) {
    return {session, 0, AnalyticsStore::Kind::Progression, status, id};
}
AnalyticsStore::Event Design(const std::string& session, const std::string& id) {
    return {session, 0, AnalyticsStore::Kind::Design, "", id};
}

TEST(StatsFunnel, CountsEachLevelInLevelOrderWithItsRevives) {
    const std::vector<AnalyticsStore::Event> events = {
        Progression("a", "start", "Level-10"), Progression("a", "fail", "Level-10"),    Progression("a", "start", "Level-2"),
        Design("a", "Revive_Level-2"),         Progression("a", "complete", "Level-2"), Design("a", "IAP_NO_ADS"),
        Progression("b", "start", "Level-2"),  Progression("b", "fail", "Level-2"),     Progression("b", "start", "Bonus"),
        Progression("b", "start", "Level-10"), Design("b", "Revive_Level-10"),          Progression("b", "complete", "Level-10"),
    };
    const Stats::Funnel funnel = Stats::Build(events);
    EXPECT_EQ(funnel.sessions, 2);
    const std::vector<Stats::Level> expected = {
        {"Level-2", 2, 1, 1, 1},
        {"Level-10", 2, 1, 1, 1},
        {"Bonus", 1, 0, 0, 0},
    };
    EXPECT_EQ(funnel.levels, expected);

    std::ostringstream out;
    Stats::Print(funnel, out);
    std::istringstream lines(out.str());
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Level-2", "2", "1", "1", "50.0%", "1"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Bonus", "1", "0", "0", "0.0%", "0"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"total", "5", "2", "2", "40.0%", "2"}));
}

/// Runs of the real game into a data folder of its own.
class StatsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-stats-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    RunResult Vintrel(const std::string& args) {
        return vintrel::test::RunCommand(std::string(VINTREL_BINARY) + " --assets " VINTREL_ASSETS " --data-dir " +
                                         m_dir.string() + " " + args + " 2>&1");
    }
    /// The --stats table: row name → its columns.
    static std::map<std::string, std::vector<std::string>> Rows(const std::string& out) {
        std::map<std::string, std::vector<std::string>> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> columns{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
            if (columns.size() == 6) rows[columns[0]] = {columns.begin() + 1, columns.end()};
        }
        return rows;
    }
    fs::path Database() const { return m_dir / engine::SqliteAnalytics::DATABASE_FILE; }
    std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
};

TEST_F(StatsRunTest, TwoRunsMakeTheFunnelAndTheRemoteSettingsAreApplied) {
    std::ofstream(m_dir / engine::SqliteAnalytics::REMOTE_CONFIG_FILE) << R"({"first_ad": 12, "freq_ad": "34"})";
    const RunResult won = Vintrel("--headless --levels 1-2 --autoplay perfect --remote-delay 0");
    ASSERT_EQ(won.status, 0) << won.out;
    // No rewarded fill: no revive offer, which the bot would leave waiting.
    const RunResult lost = Vintrel("--headless --levels 3-3 --autoplay fail --ads nofill");
    ASSERT_EQ(lost.status, 0) << lost.out;

    const RunResult stats = Vintrel("--stats");
    ASSERT_EQ(stats.status, 0) << stats.out;
    EXPECT_NE(stats.out.find("in 2 sessions"), std::string::npos) << stats.out;
    const auto rows = Rows(stats.out);
    using Row = std::vector<std::string>;
    EXPECT_EQ(rows.at("Level-1"), (Row{"1", "1", "0", "100.0%", "0"})) << stats.out;
    EXPECT_EQ(rows.at("Level-2"), (Row{"1", "1", "0", "100.0%", "0"})) << stats.out;
    EXPECT_EQ(rows.at("Level-3"), (Row{"1", "0", "1", "0.0%", "0"})) << stats.out;
    EXPECT_EQ(rows.at("total"), (Row{"3", "2", "1", "66.7%", "0"})) << stats.out;

    auto prefs = engine::SqlitePrefs::Open(m_dir / "prefs.db");
    EXPECT_EQ(prefs->GetInt("first_ad", -1), 12);
    EXPECT_EQ(prefs->GetInt("freq_ad", -1), 34);
}

TEST_F(StatsRunTest, WithoutADatabaseTheFunnelIsEmpty) {
    const RunResult stats = Vintrel("--stats");
    ASSERT_EQ(stats.status, 0) << stats.out;
    EXPECT_NE(stats.out.find("No analytics database at " + Database().string()), std::string::npos) << stats.out;
    const auto rows = Rows(stats.out);
    EXPECT_EQ(rows.size(), 2u) << stats.out;  // the header and the total
    EXPECT_EQ(rows.at("total"), (std::vector<std::string>{"0", "0", "0", "-", "0"})) << stats.out;
    EXPECT_FALSE(fs::exists(Database()));
}

TEST_F(StatsRunTest, ACorruptDatabaseIsKeptByStatsAndMovedAsideAsItWasByTheGame) {
    const std::string garbage(5000, '#');
    std::ofstream(Database(), std::ios::binary) << garbage;

    const RunResult refused = Vintrel("--stats");
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find(Database().string()), std::string::npos) << refused.out;
    EXPECT_EQ(ReadFile(Database()), garbage);

    const RunResult run = Vintrel("--headless --levels 1-1 --autoplay perfect");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Level 1: won"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(Database().string() + "\" could not be read"), std::string::npos) << run.out;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(m_dir))
        if (entry.path().filename().string().starts_with(Database().filename().string() + ".corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << run.out;
    EXPECT_EQ(ReadFile(aside[0]), garbage);

    // The fresh store holds the session's events, and so does every later one.
    const RunResult stats = Vintrel("--stats");
    ASSERT_EQ(stats.status, 0) << stats.out;
    EXPECT_EQ(Rows(stats.out).at("Level-1"), (std::vector<std::string>{"1", "1", "0", "100.0%", "0"})) << stats.out;
}

}  // namespace
