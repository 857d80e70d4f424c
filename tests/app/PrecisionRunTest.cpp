#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TracedRunTest.h"

namespace {

/// Headless bot runs: what a release's judgement adds on top of its popup.
class PrecisionRunTest : public vintrel::test::TracedRunTest {};

// The streak as the releases in the trace say it should run: up by one per Perfect, back to 0
// on anything else, traced on every change.
std::vector<int> ExpectedStreaks(const std::vector<nlohmann::json>& releases) {
    std::vector<int> changes;
    int streak = 0;
    for (const auto& release : releases) {
        const int next = release["shown"] == "Perfect" ? streak + 1 : 0;
        if (next != streak) changes.push_back(next);
        streak = next;
    }
    return changes;
}

TEST_F(PrecisionRunTest, AStreakCountsPerfectsInARowAndAnythingElseResetsIt) {
    for (const std::string bot : {"perfect", "random", "great"}) {
        SCOPED_TRACE(bot);
        const auto lines = Run("--level 12 --seed 5 --ads nofill --autoplay " + bot);
        const auto releases = Events(lines, "release");
        ASSERT_GE(releases.size(), 4u);
        std::vector<int> streaks;
        for (const auto& event : Events(lines, "streak")) streaks.push_back(event["count"].get<int>());
        EXPECT_EQ(streaks, ExpectedStreaks(releases));
        if (bot == "perfect") {
            ASSERT_EQ(streaks.size(), releases.size());
            EXPECT_EQ(streaks.back(), static_cast<int>(releases.size())) << "every pile a Perfect";
        }
        if (bot == "random") {
            EXPECT_NE(std::find(streaks.begin(), streaks.end(), 0), streaks.end()) << "the mix resets the streak at least once";
        }
    }
}

TEST_F(PrecisionRunTest, TheVibrationFollowsTheJudgement) {
    const auto lines = Run("--level 12 --seed 5 --ads nofill --autoplay random");
    // A release vibrates on its own frame; the drive start before it vibrates at full strength.
    const auto vibrations = Events(lines, "vibrate");
    int checked = 0;
    for (const auto& release : Events(lines, "release")) {
        const double expected = release["shown"] == "Good" ? 0.35 : release["shown"] == "Great" ? 0.6 : 1.0;
        bool found = false;
        for (const auto& v : vibrations)
            found = found || (FrameOf(v) == FrameOf(release) && std::abs(v["strength"].get<double>() - expected) < 1e-6);
        EXPECT_TRUE(found) << release.dump();
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
