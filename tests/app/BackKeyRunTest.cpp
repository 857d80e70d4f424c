#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TracedRunTest.h"

namespace {

/// The back key through the command line, at each moment of a level run. Frames below come
/// from the deterministic headless runs of the shipped level 3: its first pile is seated at
/// frame 16 and held from 17 to 110 for a Perfect; the machine then drives to the second pile,
/// seated (machine_arrived) at frame 159.
class BackKeyRunTest : public vintrel::test::TracedRunTest {
protected:
    static constexpr const char* LEVEL3 = "--level 3 --ads nofill ";
    static int Count(const std::vector<Json>& lines, const std::string& event) {
        return static_cast<int>(Events(lines, event).size());
    }
    static long long FirstFrame(const std::vector<Json>& lines, const std::string& event) {
        const auto found = Events(lines, event);
        return found.empty() ? -1 : FrameOf(found.front());
    }
};

TEST_F(BackKeyRunTest, OnTheHomeScreenItAsksAndQuitQuits) {
    const auto lines = Run(std::string(LEVEL3) + "--frames 400 --input " + Script("30 back\n120 tap TertiaryButton\n"));
    EXPECT_EQ(FirstFrame(lines, "quit_prompt"), 30);
    ASSERT_EQ(Count(lines, "quit"), 1);
    EXPECT_LE(FirstFrame(lines, "quit"), 122) << "the answer quits at once";
    EXPECT_LT(FrameOf(lines.back()), 130) << "the run stopped there";
    EXPECT_EQ(Count(lines, "run_start"), 0);
}

TEST_F(BackKeyRunTest, CancelKeepsTheGameAndTheBoxOwnBackKeyOnlyClicks) {
    // The second back lands on the open box, whose own back handling is the click alone.
    const auto lines = Run(std::string(LEVEL3) + "--frames 300 --input " +
                           Script("30 back\n100 back\n120 tap SecondaryButton\n200 down 270 400\n230 up\n"));
    EXPECT_EQ(Count(lines, "quit_prompt"), 1);
    EXPECT_EQ(Count(lines, "quit"), 0);
    EXPECT_EQ(FirstFrame(lines, "run_start"), 200) << "after Cancel the home screen plays on";
}

TEST_F(BackKeyRunTest, DuringARunItPausesWithGameTimeStandingStillUntilResumed) {
    // Back while the machine drives to the second pile; the page's own back key resumes.
    const auto lines =
        Run(std::string(LEVEL3) + "--frames 400 --input " + Script("17 down 270 400\n114 up\n130 back\n230 back\n"));
    const auto pauses = Events(lines, "pause");
    const auto resumes = Events(lines, "resume");
    ASSERT_EQ(pauses.size(), 1u);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(FrameOf(pauses[0]), 130);
    EXPECT_EQ(FrameOf(resumes[0]), 230);
    EXPECT_EQ(pauses[0]["time"], resumes[0]["time"]) << "game time stood still";
    EXPECT_EQ(Count(lines, "quit_prompt"), 0);

    const auto arrived = Events(lines, "machine_arrived");
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1]["pile"], 1);
    EXPECT_EQ(FrameOf(arrived[1]), 171 + (230 - 130)) << "the machine's way to the second pile waited for the resume";
}

TEST_F(BackKeyRunTest, APressHeldThroughThePauseEndsAtItAndDrivesNothingAfter) {
    // Held from 17 to 260: the pause at 90 ends the drive (a Good), the resume at 200 leaves the
    // finger on the screen while the machine reaches the second pile (at frame 258).
    const auto lines =
        Run(std::string(LEVEL3) + "--frames 400 --input " + Script("17 down 270 400\n90 back\n200 back\n260 up\n"));
    const auto releases = Events(lines, "release");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(FrameOf(releases[0]), 91) << "the pause took the press";
    EXPECT_EQ(releases[0]["pile"], 0);
    ASSERT_EQ(Count(lines, "resume"), 1);
    EXPECT_EQ(Count(lines, "drive_start"), 1) << "the finger kept down after the resume drove the next pile";
    EXPECT_EQ(Count(lines, "lose"), 0);
}

TEST_F(BackKeyRunTest, RestartOnThePausePagePlaysTheLevelAgain) {
    const auto lines =
        Run(std::string(LEVEL3) + "--frames 300 --input " + Script("17 down 270 400\n114 up\n130 back\n200 tap RestartButton\n"));
    ASSERT_EQ(Count(lines, "pause"), 1);
    EXPECT_EQ(Count(lines, "resume"), 0);
    const auto reloads = Events(lines, "scene_reload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(FrameOf(reloads[0]), 201);
    const auto starts = Events(lines, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["level"], 3) << "the same level";
    const auto arrived = Events(lines, "machine_arrived");
    ASSERT_EQ(arrived.size(), 2u) << "the clock runs again: the new run seats its first pile";
    EXPECT_EQ(arrived[1]["pile"], 0);
    EXPECT_GT(FrameOf(arrived[1]), 201);
}

TEST_F(BackKeyRunTest, OnTheReviveOfferItDeclinesAndOnTheLoseScreenItRetries) {
    // Let go far too early: the first pile fails and, with a video loaded, the offer comes.
    const auto lines = Run("--level 3 --frames 700 --input " + Script("17 down 270 400\n30 up\n400 back\n500 back\n"));
    const long long offer = FirstFrame(lines, "revive_offer");
    ASSERT_GT(offer, 0);
    ASSERT_LT(offer, 400) << "the script's back keys are placed after the offer";
    EXPECT_EQ(Count(lines, "revive"), 0) << "declined";
    EXPECT_EQ(Count(lines, "rewarded"), 0) << "no video asked for";
    EXPECT_EQ(FirstFrame(lines, "lose_screen"), 400) << "the offer's back is its No thanks";
    EXPECT_EQ(FirstFrame(lines, "scene_reload"), 500) << "the lose screen's back is its retry";
    EXPECT_EQ(Count(lines, "pause"), 0);
}

TEST_F(BackKeyRunTest, OnTheWinScreenItGoesOnToTheNextLevel) {
    const auto lines = Run(std::string(LEVEL3) + "--autoplay perfect --frames 600 --input " + Script("520 back\n"));
    ASSERT_EQ(FirstFrame(lines, "win_screen"), 499);
    EXPECT_EQ(FirstFrame(lines, "scene_reload"), 520);
    const auto starts = Events(lines, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["level"], 4);
}

TEST_F(BackKeyRunTest, BetweenTheRunsEndAndItsScreenAndUnderAnAdvertItDoesNothing) {
    const auto lost = Run(std::string(LEVEL3) + "--frames 300 --input " + Script("17 down 270 400\n30 up\n35 back\n"));
    ASSERT_GT(FirstFrame(lost, "lose"), 0);
    ASSERT_LT(FirstFrame(lost, "lose"), 35);
    ASSERT_GT(FirstFrame(lost, "lose_screen"), 35) << "the back key comes while the lost run settles";
    for (const char* event : {"pause", "quit_prompt", "scene_reload"}) EXPECT_EQ(Count(lost, event), 0) << event;

    // An interstitial over the win screen holds the screen until its close button.
    const auto data = m_dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "remote_config.json") << R"({"ad_on": 1, "first_ad": 1, "freq_ad": 1})";
    const auto won = RunIn(data, "--level 3 --ads manual --remote-delay 0 --autoplay perfect --frames 600 --input " +
                                     Script("505 back\n520 tap AdCloseButton\n540 back\n"));
    ASSERT_EQ(Ads(won, "interstitial", "show").size(), 1u);
    ASSERT_LT(FrameOf(Ads(won, "interstitial", "show")[0]), 505);
    const auto reloads = Events(won, "scene_reload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(FrameOf(reloads[0]), 540) << "only the back key after the advert went on";
}

TEST_F(BackKeyRunTest, OnTheSettingsPageItClosesThePage) {
    // The first back closes the page; only the second, on the home screen, asks to quit.
    const auto lines = Run(std::string(LEVEL3) + "--frames 260 --input " + Script("20 tap SettingsButton\n100 back\n200 back\n"));
    EXPECT_EQ(FirstFrame(lines, "quit_prompt"), 200);
    EXPECT_EQ(Count(lines, "quit_prompt"), 1);
}

}  // namespace
