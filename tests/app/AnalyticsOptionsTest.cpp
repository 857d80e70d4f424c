#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/AnalyticsOptions.h"
#include "app/CommandLine.h"
#include "engine/store/sqlite/SqliteAnalytics.h"
#include "src/ads/VaskAdsGARemoteCfgs.h"
#include "src/ads/VaskAdsHandler.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

using vintrel::AnalyticsOptions;
using vintrel::CommandLine;
using vintrel::test::TestWorld;

TEST(AnalyticsOptions, AreReadByTheOneParser) {
    struct Case {
        std::vector<std::string> args;
        bool stats;
        double delay;
    };
    const double standard = engine::SqliteAnalytics::DEFAULT_REMOTE_DELAY;
    const Case cases[] = {
        {{"vintrel", "--headless"}, false, standard},
        {{"vintrel", "--stats", "--data-dir", "d"}, true, standard},
        {{"vintrel", "--remote-delay", "2.5", "--frames", "9"}, false, 2.5},
        {{"vintrel", "--remote-delay=0", "--headless"}, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const auto parsed = CommandLine::Parse(c.args);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        EXPECT_EQ(parsed.options->analytics.stats, c.stats);
        EXPECT_EQ(parsed.options->analytics.remote_delay, c.delay);
    }
    for (const char* bad : {"-1", "soon", "1s", "nan", "inf", "86400.5", "1e300"}) {
        SCOPED_TRACE(bad);
        const auto parsed = CommandLine::Parse({"vintrel", "--remote-delay", bad});
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.exit_status, 2);
        EXPECT_EQ(parsed.error, std::string("--remote-delay: expected seconds from 0 to 86400, got '") + bad + "'");
    }
    const auto missing = CommandLine::Parse({"vintrel", "--remote-delay"});
    EXPECT_FALSE(missing.options.has_value());
    EXPECT_EQ(missing.exit_status, 2);
    EXPECT_EQ(missing.error, "--remote-delay: expected seconds from 0 to 86400, got 'nothing'");
}

/// The refresh of the remote advert settings in a world set up as a run sets it up.
class RemoteRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-refresh-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Install(const std::string& remote_json, double delay) {
        std::ofstream(m_dir / engine::SqliteAnalytics::REMOTE_CONFIG_FILE) << remote_json;
        AnalyticsOptions options;
        options.remote_delay = delay;
        options.Install(*world, m_dir);
    }

    int StoredFirstAd() { return engine::Prefs::Of(*world).GetInt("first_ad", -1); }

    fs::path m_dir;
    TestWorld world;
};

TEST_F(RemoteRefreshTest, AppliesOnceTheValuesArriveAndTheGameHasItsOrchestrator) {
    Install(R"({"first_ad": 12})", 0.5);
    world.Step(60);  // past the delay, but the game has not made its orchestrator yet
    EXPECT_EQ(StoredFirstAd(), -1);
    EXPECT_EQ(world->FindObjectOfType<VaskAdsHandler>(), nullptr);

    ASSERT_NE(Vask::Singleton<VaskAdsHandler>::Instance(), nullptr);
    world.Step(2);
    EXPECT_EQ(StoredFirstAd(), 12);
    EXPECT_TRUE(VaskAdsGARemoteCfgs::IsUpToDate());
}

TEST_F(RemoteRefreshTest, WaitsForTheDelay) {
    Install(R"({"first_ad": 12})", 0.5);
    ASSERT_NE(Vask::Singleton<VaskAdsHandler>::Instance(), nullptr);
    world.Step(15);  // 0.25 s of the 0.5 s
    EXPECT_EQ(StoredFirstAd(), -1);
    world.Step(30);
    EXPECT_EQ(StoredFirstAd(), 12);
}

TEST_F(RemoteRefreshTest, TriesOnceSoABadValueIsReportedOnce) {
    Install(R"({"first_ad": "soon"})", 0);
    ASSERT_NE(Vask::Singleton<VaskAdsHandler>::Instance(), nullptr);
    world.Step(30);
    EXPECT_FALSE(VaskAdsGARemoteCfgs::IsUpToDate());
    EXPECT_EQ(StoredFirstAd(), -1);
    const auto& log = world.LogLines();
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.find("first_ad") != std::string::npos; }),
        1);
}

}  // namespace
