#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TracedRunTest.h"

namespace {

namespace fs = std::filesystem;

/// Launches of the shipped game through its start-up scenes, read back from their trace.
class StartUpRunTest : public vintrel::test::TracedRunTest {
protected:
    static std::vector<std::string> Names(const std::vector<Json>& lines, const std::string& event, const char* field) {
        std::vector<std::string> names;
        for (const Json& line : Events(lines, event)) names.push_back(line[field].get<std::string>());
        return names;
    }
    static std::vector<int> Steps(const std::vector<Json>& lines) {
        std::vector<int> steps;
        for (const Json& line : Events(lines, "loader_step")) steps.push_back(line["step"].get<int>());
        return steps;
    }
};

const std::vector<int> TWELVE_STEPS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(StartUpRunTest, AFreshLaunchGoesThroughTheLogoAndLoadingScenesAndShowsTheFirstLevelsBanner) {
    const auto lines = Run("--frames 600");
    EXPECT_EQ(Names(lines, "scene_load", "name"), (std::vector<std::string>{"LogoScene", "LoadingScene", "IngameScene"}));
    EXPECT_EQ(Steps(lines), TWELVE_STEPS);
    const auto loads = Events(lines, "scene_load");
    const auto steps = Events(lines, "loader_step");
    ASSERT_EQ(loads.size(), 3u);
    // The services come up with the logo, so the advert network starts as early as it can.
    EXPECT_EQ(FrameOf(steps.front()), FrameOf(loads[0]));
    EXPECT_LT(FrameOf(steps.back()), FrameOf(loads[2]));

    const auto starts = Events(lines, "level_start");
    const auto shows = Ads(lines, "banner", "show");
    ASSERT_FALSE(starts.empty());
    ASSERT_FALSE(shows.empty());
    EXPECT_GE(FrameOf(shows[0]), FrameOf(starts[0]) - 1);
    if (starts.size() > 1) {
        EXPECT_LT(FrameOf(shows[0]), FrameOf(starts[1]));
    }
}

TEST_F(StartUpRunTest, LevelRunsStartInTheGameWithTheLoadersServicesFromFrameZero) {
    for (const std::string args : {"--level 3 --frames 5", "--autoplay perfect --frames 5", "--scene IngameScene --frames 5"}) {
        SCOPED_TRACE(args);
        const auto lines = Run(args);
        EXPECT_EQ(Names(lines, "scene_load", "name"), std::vector<std::string>{"IngameScene"});
        EXPECT_EQ(Steps(lines), TWELVE_STEPS);
        for (const Json& line : Events(lines, "loader_step")) EXPECT_EQ(FrameOf(line), 0);
    }
}

TEST_F(StartUpRunTest, SceneStillJumpsStraightToTheNamedScene) {
    const auto lines = Run("--scene LoadingScene --frames 120");
    EXPECT_EQ(Names(lines, "scene_load", "name"), (std::vector<std::string>{"LoadingScene", "IngameScene"}));
    EXPECT_EQ(Steps(lines), TWELVE_STEPS);
}

TEST_F(StartUpRunTest, AStoredAdvertSwitchHoldsFromTheFirstFrameOfALaunch) {
    const fs::path data = m_dir / "data";
    fs::create_directories(data);
    const fs::path remote = data / "remote_config.json";
    std::ofstream(remote) << R"({"ad_on": 0})";
    RunIn(data, "--level 3 --frames 60 --remote-delay 0");
    fs::remove(remote);

    const auto lines = RunIn(data, "--frames 600 --remote-delay 0");
    ASSERT_FALSE(Events(lines, "level_start").empty());
    EXPECT_TRUE(Ads(lines, "banner", "show").empty());
    const auto stored = Events(lines, "prefs");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0]["key"], "ad_on");
    EXPECT_EQ(stored[0]["value"], 0);
}

}  // namespace
