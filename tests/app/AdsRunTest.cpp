#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/sqlite/SqlitePrefs.h"
#include "tests/support/TracedRunTest.h"

namespace {

namespace fs = std::filesystem;

/// Headless runs of the shipped game on the local advert network, read back from their trace.
class AdsRunTest : public vintrel::test::TracedRunTest {};

// Level 7 is lost by holding on (Over at frame ~112, the offer ~65 frames later); the revive
// button is pressed at frame 230, once the offer takes presses; a 10 s video ends ~610 frames
// later; the second hold starts well after the revived machine is seated again.
constexpr const char* FIRST_LOSS = "17 down 270 400\n120 up\n230 tap ReviveButton\n";
constexpr const char* SECOND_LOSS = "900 down 270 400\n";

TEST_F(AdsRunTest, ReviveIsGrantedOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        std::string ads;
        bool revived;
    };
    for (const Case& c : {Case{"watch", true}, Case{"close", false}, Case{"fail", false}}) {
        SCOPED_TRACE(c.ads);
        const std::string script = Script(std::string(FIRST_LOSS) + (c.revived ? SECOND_LOSS : ""));
        const auto lines = Run("--level 7 --ads " + c.ads + " --frames 1400 --input " + script);
        ASSERT_EQ(Events(lines, "revive_offer").size(), 1u);
        const auto shows = Events(lines, "rewarded");
        ASSERT_EQ(shows.size(), 2u) << "the show and its result";
        EXPECT_EQ(shows[0]["what"], "show");
        EXPECT_EQ(shows[0]["success"], true) << "a loaded video starts whatever the viewer does";
        EXPECT_EQ(shows[1]["what"], "result");
        EXPECT_EQ(shows[1]["success"], c.revived);
        EXPECT_EQ(Events(lines, "revive").size(), c.revived ? 1u : 0u);
        EXPECT_EQ(Events(lines, "lose_screen").size(), 1u) << "the run ends on the lose screen either way";
        EXPECT_EQ(Events(lines, "level_start").size(), 1u) << "no reload in between";
        if (!c.revived) continue;

        // The reward came before the revive, which put the machine back on the lost pile; the
        // second loss went straight to the lose screen.
        const auto overs = Events(lines, "over");
        ASSERT_EQ(overs.size(), 2u);
        const long long revive = FrameOf(Events(lines, "revive")[0]);
        ASSERT_EQ(Ads(lines, "rewarded", "reward").size(), 1u);
        EXPECT_LT(FrameOf(Ads(lines, "rewarded", "reward")[0]), revive);
        bool seated = false;
        for (const Json& line : Events(lines, "machine_arrived"))
            seated = seated || (FrameOf(line) >= revive && line["pile"] == overs[0]["pile"]);
        EXPECT_TRUE(seated) << "the level goes on at the same pile";
        EXPECT_EQ(overs[1]["pile"], overs[0]["pile"]);
        EXPECT_GT(FrameOf(Events(lines, "lose_screen")[0]), FrameOf(overs[1]));
    }
}

TEST_F(AdsRunTest, LossOffersTheReviveOnlyWhenAVideoFilled) {
    // The bot alone declines the offer a second after it came up.
    const auto watch = Run("--level 7 --autoplay over --ads watch --frames 400");
    const auto offers = Events(watch, "revive_offer");
    ASSERT_EQ(offers.size(), 1u);
    const auto declined = Events(watch, "lose_screen");
    ASSERT_EQ(declined.size(), 1u) << "declining the offer shows the lose screen";
    EXPECT_GE(FrameOf(declined[0]), FrameOf(offers[0]) + 60);
    EXPECT_TRUE(Ads(watch, "rewarded", "show").empty());

    // Beside a script, the bot leaves the offer to it: the script's tap plays the video and revives.
    const auto revived = Run("--level 7 --autoplay over --ads watch --frames 900 --input " + Script("230 tap ReviveButton\n"));
    EXPECT_EQ(Events(revived, "revive_offer").size(), 1u);
    EXPECT_FALSE(Ads(revived, "rewarded", "reward").empty());
    EXPECT_EQ(Events(revived, "revive").size(), 1u);

    const auto nofill = Run("--level 7 --autoplay over --ads nofill --frames 400");
    EXPECT_FALSE(Ads(nofill, "rewarded", "failed_to_load").empty());
    EXPECT_TRUE(Events(nofill, "revive_offer").empty());
    ASSERT_EQ(Events(nofill, "lose_screen").size(), 1u);
    const auto interstitials = Events(nofill, "interstitial");
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(interstitials[0]["shown"], false);
}

// Levels won one after another: an interstitial follows a win only once 90 s of game time have
// passed since the first play (the remote settings' reset a second in may add one), and the
// next only 75 s after that one closed (game time stands while it is up).
TEST_F(AdsRunTest, InterstitialsFollowWinsOnlyAfterTheirThresholds) {
    const auto lines = Run("--levels 1-24 --autoplay perfect --ads watch");
    // The timer counts whole seconds of game time.
    auto second = [](const Json& line) { return static_cast<int>(line["time"].get<double>()); };
    int last = second(Events(lines, "run_start").at(0));
    std::vector<int> shown;
    for (const Json& line : Events(lines, "interstitial")) {
        const int t = second(line);
        const int threshold = shown.empty() ? 90 : 75;
        SCOPED_TRACE(t);
        if (line["shown"] == true) {
            EXPECT_GE(t - last, threshold);
            shown.push_back(t);
            last = t;
        } else {
            EXPECT_LT(t - last, threshold + 2);
        }
    }
    ASSERT_GE(shown.size(), 2u) << "the run is long enough for two";
    EXPECT_EQ(Ads(lines, "interstitial", "closed").size(), shown.size());
}

// The close and the reward of a rewarded video reported apart: a reward that comes within the
// manager's 0.1 s wait still counts.
TEST_F(AdsRunTest, ALateRewardCountsOnlyWithinTheWait) {
    for (const auto& [delay, revived] : {std::pair{"0.05", true}, std::pair{"0.5", false}}) {
        SCOPED_TRACE(delay);
        const auto lines = Run(std::string("--level 7 --ads watch --frames 1000 --ad-report-order late:") + delay + " --input " +
                               Script(FIRST_LOSS));
        ASSERT_EQ(Ads(lines, "rewarded", "closed").size(), 1u);
        ASSERT_EQ(Ads(lines, "rewarded", "reward").size(), 1u);
        EXPECT_LT(FrameOf(Ads(lines, "rewarded", "closed")[0]), FrameOf(Ads(lines, "rewarded", "reward")[0]));
        EXPECT_EQ(Events(lines, "revive").size(), revived ? 1u : 0u);
    }
}

TEST_F(AdsRunTest, AFillRateLeavesSomeRequestsUnfilled) {
    const auto lines = Run("--levels 1-12 --autoplay perfect --ads watch --ad-fill 0.5 --seed 7");
    const auto filled = Ads(lines, "banner", "loaded").size() + Ads(lines, "interstitial", "loaded").size();
    const auto unfilled = Ads(lines, "banner", "failed_to_load").size() + Ads(lines, "interstitial", "failed_to_load").size();
    EXPECT_GT(filled, 0u);
    EXPECT_GT(unfilled, 0u);
}

// With no remote file the service never answers: what an earlier session stored stays in force
// from the first frame and is not overwritten.
TEST_F(AdsRunTest, StoredAdvertSettingsHoldWithoutARemoteFile) {
    struct Case {
        const char* stored;
        bool adverts;
    };
    for (const Case& c : {Case{R"({"ad_on": 0, "first_ad": 5, "freq_ad": 6})", false},
                          Case{R"({"ad_on": 1, "first_ad": 5, "freq_ad": 6})", true}}) {
        SCOPED_TRACE(c.stored);
        const fs::path data = m_dir / ("data-" + std::to_string(c.adverts));
        fs::create_directories(data);
        const fs::path remote = data / "remote_config.json";
        std::ofstream(remote) << c.stored;
        RunIn(data, "--level 3 --frames 60 --remote-delay 0");
        fs::remove(remote);

        const auto lines = RunIn(data, "--level 3 --autoplay perfect --remote-delay 0");
        // (The first level of a launch never shows its banner yet, so only its absence tells.)
        if (!c.adverts) {
            EXPECT_TRUE(Ads(lines, "banner", "show").empty());
        }
        ASSERT_EQ(Events(lines, "interstitial").size(), 1u);
        // 8 s into the run: past the stored 5 s, well short of the built-in 90 s.
        EXPECT_EQ(Events(lines, "interstitial")[0]["shown"], c.adverts);

        const auto stored = engine::SqlitePrefs::Open(data / "prefs.db");
        ASSERT_TRUE(stored->OpenNotice().empty()) << stored->OpenNotice();
        EXPECT_EQ(stored->GetInt("ad_on", -1), c.adverts ? 1 : 0);
        EXPECT_EQ(stored->GetInt("first_ad", -1), 5);
        EXPECT_EQ(stored->GetInt("freq_ad", -1), 6);
    }
}

TEST_F(AdsRunTest, TheLevelsRunnerLoadsTheNextLevelOnlyOnceTheAdvertClosed) {
    const fs::path data = m_dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "remote_config.json") << R"({"first_ad": 1, "freq_ad": 1})";
    const auto lines = RunIn(data, "--levels 3-4 --autoplay perfect --remote-delay 0 --ads watch");
    const auto closed = Ads(lines, "interstitial", "closed");
    ASSERT_FALSE(closed.empty());
    const auto starts = Events(lines, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["level"], 4);
    EXPECT_GT(FrameOf(starts[1]), FrameOf(closed[0]));
}

}  // namespace
