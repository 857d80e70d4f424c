#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/store/sqlite/AnalyticsStore.h"
#include "engine/store/sqlite/SqliteAnalytics.h"
#include "engine/store/sqlite/SqlitePrefs.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

using engine::Analytics;
using engine::AnalyticsStore;
using engine::SqliteAnalytics;
using vintrel::test::TestWorld;
using Status = Analytics::ProgressionStatus;

/// A fresh data folder per test, and worlds whose analytics write into it.
class SqliteAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-analytics-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    SqliteAnalytics& InstallInto(TestWorld& world, double delay = 0, std::int64_t now_ms = 1000) {
        auto service = std::make_unique<SqliteAnalytics>(
            *world, SqliteAnalytics::Settings{.data_folder = m_dir, .remote_delay = delay, .clock = [now_ms] { return now_ms; }});
        return static_cast<SqliteAnalytics&>(Analytics::Install(*world, std::move(service)));
    }

    fs::path Database() const { return m_dir / SqliteAnalytics::DATABASE_FILE; }
    void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    fs::path m_dir;
};

TEST_F(SqliteAnalyticsTest, EventsOfTwoRunsSurviveAReopenEachWithItsSession) {
    std::string first_session, second_session;
    {
        TestWorld world;
        SqliteAnalytics& analytics = InstallInto(world, 0, 1000);
        ASSERT_TRUE(analytics.IsStoring());
        analytics.AddProgressionEvent(Status::Start, "Level-3");
        analytics.AddDesignEvent("IAP_NO_ADS");
        first_session = analytics.GetSessionId();
        // The trace events stay as the trace-only service writes them.
        const nlohmann::json& line = world->GetTrace().Lines().back();
        EXPECT_EQ(line["event"], "analytics");
        EXPECT_EQ(line["kind"], "design");
        EXPECT_EQ(line["id"], "IAP_NO_ADS");
    }
    {
        TestWorld world;
        SqliteAnalytics& analytics = InstallInto(world, 0, 2500);
        analytics.AddProgressionEvent(Status::Fail, "Level-3");
        analytics.AddProgressionEvent(Status::Complete, "Level-4");
        second_session = analytics.GetSessionId();
    }
    EXPECT_NE(first_session, second_session);
    const auto read = AnalyticsStore::Read(Database());
    ASSERT_TRUE(read.Ok()) << read.Error();
    ASSERT_TRUE(read.Value().has_value());
    using Kind = AnalyticsStore::Kind;
    const std::vector<AnalyticsStore::Event> expected = {
        {first_session, 1000, Kind::Progression, "start", "Level-3"},
        {first_session, 1000, Kind::Design, "", "IAP_NO_ADS"},
        {second_session, 2500, Kind::Progression, "fail", "Level-3"},
        {second_session, 2500, Kind::Progression, "complete", "Level-4"},
    };
    EXPECT_EQ(*read.Value(), expected);
}

TEST_F(SqliteAnalyticsTest, AnUnusableDatabaseIsReportedOnceAndMovedAsideAsItWas) {
    const auto garbage = [this] { WriteFile(Database(), std::string(4096, 'x') + "not a database"); };
    const auto other_kind = [this] {
        auto prefs = engine::SqlitePrefs::Open(Database());
        prefs->SetInt("LAST_LEVEL", 4);
    };
    const auto cut_short = [this] {
        {
            TestWorld world;
            SqliteAnalytics& analytics = InstallInto(world);
            for (int i = 0; i < 30; ++i) analytics.AddDesignEvent("Filler_" + std::string(500, static_cast<char>('a' + i % 26)));
        }
        const std::string whole = ReadFile(Database());
        ASSERT_GT(whole.size(), 8192u);
        WriteFile(Database(), whole.substr(0, 8192));
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not a database", garbage}, {"another program's database", other_kind}, {"cut short", cut_short}};
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        make();
        const std::string before = ReadFile(Database());

        TestWorld world;
        SqliteAnalytics& analytics = InstallInto(world);
        analytics.AddProgressionEvent(Status::Start, "Level-1");
        analytics.AddProgressionEvent(Status::Complete, "Level-1");

        // The events of this and every later session are stored again in a fresh file.
        EXPECT_TRUE(analytics.IsStoring());
        EXPECT_EQ(CountContaining(world.LogLines(), Database().string()), 1);
        EXPECT_EQ(CountContaining(world.LogLines(), "moved to"), 1);
        EXPECT_EQ(world->GetTrace().Lines().back()["status"], "complete");  // the run goes on
        const auto stored = AnalyticsStore::Read(Database());
        ASSERT_TRUE(stored.Ok()) << stored.Error();
        ASSERT_TRUE(stored.Value().has_value());
        EXPECT_EQ(stored.Value()->size(), 2u);
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (entry.path().filename().string().starts_with(Database().filename().string() + ".corrupt-") &&
                !entry.path().filename().string().ends_with("-wal") && !entry.path().filename().string().ends_with("-shm"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), before);
    }
}

TEST_F(SqliteAnalyticsTest, RemoteValuesArriveAfterTheDelayInUnscaledTime) {
    WriteFile(m_dir / SqliteAnalytics::REMOTE_CONFIG_FILE, R"({"first_ad": 30, "ad_on": "0", "freq_ad": 7.5})");
    TestWorld world;
    SqliteAnalytics& analytics = InstallInto(world, 0.5);
    world->GetTime().SetTimeScale(0);  // a paused game still hears from the service
    world.Step(15);                    // 0.25 s
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "90");

    world.Step(21);  // 0.6 s
    ASSERT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "30");
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("ad_on", "1"), "0");
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("freq_ad", "75"), "7.5");
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("other", "x"), "x");
    EXPECT_TRUE(world.LogLines().empty());
}

// No file is a service that has not answered: nothing arrives until a file appears.
TEST_F(SqliteAnalyticsTest, NoRemoteFileNeverAnswersUntilOneAppears) {
    TestWorld world;
    SqliteAnalytics& analytics = InstallInto(world, 0.1);
    world.Step(90);  // 1.5 s
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "90");
    EXPECT_TRUE(world.LogLines().empty());

    WriteFile(m_dir / SqliteAnalytics::REMOTE_CONFIG_FILE, R"({"first_ad": 12})");
    world.Step(90);
    ASSERT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "12");
    EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(SqliteAnalyticsTest, AMalformedRemoteFileIsReportedAndNeverArrives) {
    const std::pair<std::string, const char*> cases[] = {
        {R"({"first_ad": 30,)", "not valid JSON"},
        {R"([["first_ad", 30]])", "JSON object"},
        {R"({"first_ad": 30, "ad_on": true})", "\"ad_on\""},
        {R"({"freq_ad": null})", "\"freq_ad\""},
        {R"({"first_ad": {"value": 30}})", "\"first_ad\""},
        {R"({"ad_on": 1, "first_ad": 1e400})", "at first_ad: a number is out of range"},
        {R"({"ads": [1, 2, {"x": [0, -1e999]}]})", "at ads[2].x[1]: a number is out of range"},
        {R"({"first_ad": 30} {"ad_on": 0})", "not valid JSON"},
        {"{\"first_ad\": 30}\n# comment", "not valid JSON"},
        {std::string("{\"first_ad\": 30}\0{\"ad_on\": 0}", 29), "a NUL byte at offset 16"},
        {std::string(300, '[') + std::string(300, ']'), "deeper than 256"},
    };
    const fs::path file = m_dir / SqliteAnalytics::REMOTE_CONFIG_FILE;
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(text);
        WriteFile(file, text);
        TestWorld world;
        SqliteAnalytics& analytics = InstallInto(world, 0);
        world.Step(30);
        EXPECT_FALSE(analytics.IsRemoteConfigsReady());
        EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "90");
        ASSERT_EQ(world.LogLines().size(), 1u);
        EXPECT_NE(world.LogLines()[0].find(file.string()), std::string::npos) << world.LogLines()[0];
        EXPECT_NE(world.LogLines()[0].find(what), std::string::npos) << world.LogLines()[0];
        EXPECT_EQ(ReadFile(file), text);
        EXPECT_TRUE(analytics.IsStoring());  // the events are not the remote file's business
    }
}

}  // namespace
