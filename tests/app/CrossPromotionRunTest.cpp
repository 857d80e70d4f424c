#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/HttpFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TracedRunTest.h"

namespace {

namespace fs = std::filesystem;
using vintrel::test::HttpFixture;

/// Runs of the game against a catalogue folder on a loopback server.
class CrossPromotionRunTest : public vintrel::test::TracedRunTest {
protected:
    void SetUp() override {
        TracedRunTest::SetUp();
        HttpFixture catalogue;
        catalogue.contentType = "text/plain";
        catalogue.body = "Apps\n{\nAPP \"vintrel\" \"com.dorvane.vintrel\" 1\nAPP \"redapp\" \"com.maker.redapp\" 2\n}\n";
        server.Serve("/promo/applist_android_video.txt", catalogue);
        std::ifstream clip(std::string(VINTREL_TEST_CLIPS) + "/red_10.mp4", std::ios::binary);
        HttpFixture video;
        video.contentType = "video/mp4";
        video.body.assign(std::istreambuf_iterator<char>(clip), {});
        server.Serve("/promo/redapp.mp4", video);
    }
    /// A won level 3 without advert fill, an interstitial due 5 s into the run.
    std::vector<Json> WonWithoutFill(const std::string& name, const std::string& extra) {
        const fs::path data = m_dir / name;
        fs::create_directories(data);
        std::ofstream(data / "remote_config.json") << R"({"first_ad": 5})";
        return RunIn(data, "--level 3 --autoplay perfect --ads nofill --remote-delay 0 " + extra);
    }

    vintrel::test::LoopbackHttpServer server;
};

TEST_F(CrossPromotionRunTest, WithoutFillThePromotionPageShowsWhereTheInterstitialWouldHaveBeen) {
    const auto lines = WonWithoutFill("promoted", "--crosspromo-url " + server.Url("/promo/"));
    const auto interstitials = Events(lines, "interstitial");
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(interstitials[0]["shown"], false);
    const auto pages = Events(lines, "crosspromo_page");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]["app"], "redapp");
    EXPECT_EQ(pages[0]["in_place_of"], "interstitial");
    EXPECT_EQ(FrameOf(pages[0]), FrameOf(interstitials[0]));
    EXPECT_TRUE(fs::exists(m_dir / "promoted" / "crosspromotion_redapp_2.mp4"));

    const auto plain = WonWithoutFill("plain", "");
    EXPECT_EQ(Events(plain, "interstitial").size(), 1u);
    EXPECT_TRUE(Events(plain, "crosspromo_page").empty()) << "no catalogue, no page";
}

}  // namespace
