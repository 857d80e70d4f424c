#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Files.h"
#include "tests/support/TracedRunTest.h"

namespace {

namespace fs = std::filesystem;

/// The win screen's share button in a traced run of level 3 won by the bot.
class ShareRunTest : public vintrel::test::TracedRunTest {
protected:
    static constexpr const char* LEVEL3 = "--level 3 --ads nofill --autoplay perfect --frames 640 --input ";
    // The win screen comes up at frame 499 and takes presses 0.4 s later.
    static constexpr int WIN_FRAME = 499;
};

TEST_F(ShareRunTest, TheShareButtonSharesACaptureWithTheGamesLinkAndLeavesTheWinScreenUp) {
    const auto lines = Run(LEVEL3 + Script("560 tap ShareButton\n"));
    const auto wins = Events(lines, "win_screen");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(FrameOf(wins[0]), WIN_FRAME) << "the button shifts nothing before it is pressed";
    EXPECT_TRUE(Events(lines, "scene_reload").empty()) << "a press on the button is not a tap to continue";
    const auto shares = Events(lines, "share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["text"], "Drive the pile, let go at the right depth!");
    EXPECT_EQ(shares[0]["url"], "https://play.google.com/store/apps/details?id=com.dorvane.vintrel");
    const fs::path picture = shares[0]["path"].get<std::string>();
    EXPECT_EQ(picture.filename(), "screenshot.png");
    const auto read = engine::Files::ReadAllBytes(picture);
    ASSERT_TRUE(read.Ok()) << read.Error();
    const std::vector<std::uint8_t>& bytes = read.Value();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
}

TEST_F(ShareRunTest, ATapBesideTheButtonStillContinuesAndAnEarlyPressDoesNothing) {
    struct Case {
        const char* script;
        bool shared;
        bool reloaded;
    };
    for (const Case c : {Case{"560 down 270 400\n562 up\n", false, true},
                         // Before the screen takes presses: neither the button nor the screen.
                         Case{"500 tap ShareButton\n", false, false}}) {
        SCOPED_TRACE(c.script);
        const auto lines = Run(LEVEL3 + Script(c.script));
        EXPECT_EQ(!Events(lines, "share").empty(), c.shared);
        EXPECT_EQ(!Events(lines, "scene_reload").empty(), c.reloaded);
    }
}

}  // namespace
