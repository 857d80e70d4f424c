#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TracedRunTest.h"

namespace {

namespace fs = std::filesystem;

/// Presses as a player makes them, through the command line: each reaches only what it lands
/// on. Frames below come from the deterministic headless runs of the shipped levels: level 3's
/// first pile is seated at frame 16 and held from 17 to 114 for a Perfect; its second pile is
/// seated at frame 171 and held from 172 to 279 for a Perfect; the win screen comes at 499.
class TouchRoutingTest : public vintrel::test::TracedRunTest {
protected:
    /// A data folder whose remote settings file holds `json`.
    fs::path DataWithRemote(const std::string& json) {
        const fs::path data = m_dir / "data";
        fs::create_directories(data);
        std::ofstream(data / "remote_config.json") << json;
        return data;
    }
    static std::vector<Json> Between(const std::vector<Json>& lines, long long from, long long to) {
        std::vector<Json> found;
        for (const Json& line : lines)
            if (FrameOf(line) >= from && FrameOf(line) < to) found.push_back(line);
        return found;
    }
    static int Count(const std::vector<Json>& lines, const std::string& event) {
        return static_cast<int>(Events(lines, event).size());
    }
};

constexpr const char* FIRST_PILE_PERFECT = "17 down 270 400\n114 up\n";

TEST_F(TouchRoutingTest, ClosingAnInterstitialOnTheWinScreenIsOneTapAndTheNextTapReloads) {
    const fs::path data = DataWithRemote(R"({"ad_on": 1, "first_ad": 1, "freq_ad": 1})");
    const auto lines = RunIn(data, "--level 3 --ads manual --remote-delay 0 --autoplay perfect --frames 600 --input " +
                                       Script("520 tap AdCloseButton\n540 down 270 400\n541 up\n"));
    const auto shown = Events(lines, "win_screen");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(Ads(lines, "interstitial", "show").size(), 1u);
    ASSERT_LT(FrameOf(shown[0]), 520) << "the advert is up over the win screen when the script taps";

    const auto closed = Ads(lines, "interstitial", "closed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(FrameOf(closed[0]), 521) << "the first tap closes the advert";
    const auto reloads = Events(lines, "scene_reload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(FrameOf(reloads[0]), 540) << "the closing tap never reached the win screen; the next one did";
}

TEST_F(TouchRoutingTest, TheWinScreenTakesNoTapInItsFirstMoment) {
    const auto lines = Run("--level 3 --ads nofill --autoplay perfect --frames 600 --input " +
                           Script("501 down 270 400\n502 up\n550 down 270 400\n551 up\n"));
    const auto shown = Events(lines, "win_screen");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(FrameOf(shown[0]), 499) << "the script's taps are placed around the win screen";
    const auto reloads = Events(lines, "scene_reload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(FrameOf(reloads[0]), 550) << "a tap two frames after the win screen appeared continued";
}

TEST_F(TouchRoutingTest, AnAppOpenAdvertClosedMidLevelLeavesThePileUndriven) {
    const auto lines =
        Run("--level 3 --ads manual --remote-delay 0 --frames 320 --input " +
            Script(std::string(FIRST_PILE_PERFECT) + "180 pause\n190 resume\n220 tap AdCloseButton\n300 down 270 400\n"));
    ASSERT_EQ(Ads(lines, "app_open", "show").size(), 1u) << "coming back from the background shows the advert";
    ASSERT_EQ(Ads(lines, "app_open", "closed").size(), 1u);
    const auto quiet = Between(lines, 170, 300);
    EXPECT_EQ(Count(quiet, "drive_start"), 0) << "the close drove the pile";
    EXPECT_EQ(Count(quiet, "release"), 0);
    EXPECT_EQ(Count(lines, "lose"), 0);
    const auto drives = Events(Between(lines, 300, 320), "drive_start");
    ASSERT_EQ(drives.size(), 1u) << "the run goes on with the next press";
    EXPECT_EQ(drives[0]["pile"], 1);
}

TEST_F(TouchRoutingTest, ATapOnAToolkitPageClicksOnlyThatPage) {
    const auto lines = Run("--ui-demo TextPopup --frames 80 --input " + Script("30 tap GotItButton\n"));
    const auto clicks = Events(lines, "ui_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["object"], "UIRoot/TextPopup/Panel/GotItButton");
    EXPECT_EQ(Count(lines, "run_start"), 0) << "the tap also started the tutorial run";
    EXPECT_EQ(Count(lines, "drive_start"), 0);
}

// The switch sits in the top-right corner, at (480, 900) on the 540x960 headless screen.
TEST_F(TouchRoutingTest, APressWhereTheVibrationSwitchWasDuringARunDrivesThePile) {
    const auto lines = Run("--level 3 --frames 300 --input " +
                           Script(std::string("5 down 480 900\n6 up\n") + FIRST_PILE_PERFECT + "172 down 480 900\n279 up\n"));
    const auto clicks = Events(lines, "ui_click");
    ASSERT_EQ(clicks.size(), 1u) << "the first press, on the home screen, toggles the switch";
    EXPECT_EQ(clicks[0]["object"], "HUD/VibrateButton");
    const auto releases = Events(lines, "release");
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[1]["pile"], 1);
    EXPECT_EQ(releases[1]["result"], "Perfect") << "a press there during the run is a drive like any other";
    EXPECT_EQ(Count(lines, "lose"), 0);
}

// Level 7: the second pile fails under a one-frame tap and the offer comes up a second later;
// the player keeps tapping where its "Watch video" button is, at (270, 420).
TEST_F(TouchRoutingTest, RapidTapsThroughALossDoNotPressTheReviveOffer) {
    std::string taps = "17 down 270 400\n100 up\n";
    for (int frame = 102; frame < 300; frame += 2)
        taps += std::to_string(frame) + " down 270 420\n" + std::to_string(frame + 1) + " up\n";
    const auto lines = Run("--level 7 --frames 300 --input " + Script(taps));
    ASSERT_EQ(Count(lines, "lose"), 1);
    const auto offers = Events(lines, "revive_offer");
    ASSERT_EQ(offers.size(), 1u);
    const long long offer = FrameOf(offers[0]);
    ASSERT_LT(offer, 260) << "the taps go on well past the offer's first 0.4 s";

    const auto clicks = Events(lines, "ui_click");
    ASSERT_FALSE(clicks.empty()) << "the taps land on the button once it takes them";
    EXPECT_GE(FrameOf(clicks[0]), offer + 24) << "clicked within 0.4 s of the offer appearing";
    EXPECT_EQ(clicks[0]["object"], "HUD/Revive/ReviveButton");
    const auto shows = Ads(lines, "rewarded", "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_GE(FrameOf(shows[0]), offer + 24);
}

}  // namespace
