#include <gtest/gtest.h>

#include <string>

#include "src/ads/VaskGoogleMobileAdsIDSettings.h"
#include "tests/support/TestWorld.h"

namespace {

using Settings = VaskGoogleMobileAdsIDSettings;
using vintrel::test::TestWorld;

bool LogHas(const TestWorld& world, const std::string& part) {
    for (const std::string& line : world.LogLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(AdsIdSettingsTest, ShippedAssetGivesTheAndroidIdsAndIsLoadedOnce) {
    TestWorld world(VINTREL_ASSETS);
    Settings* settings = Settings::I();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Settings::I(), settings) << "kept, not loaded again";
    for (const std::string& id :
         {Settings::BannerID(), Settings::InterstitialID(), Settings::RewardedID(), Settings::AppOpenID()}) {
        EXPECT_FALSE(id.empty());
        EXPECT_NE(id.find("android"), std::string::npos) << id;
    }
    EXPECT_EQ(Settings::BannerPosition(), engine::ads::BannerPosition::Bottom);
    EXPECT_EQ(Settings::ScreenOrientation(), engine::ads::AdOrientation::Portrait);

    // The authoring accessors act on the loaded asset, whichever object they are called on.
    Settings other;
    other.BannerPos(engine::ads::BannerPosition::Top);
    EXPECT_EQ(Settings::BannerPosition(), engine::ads::BannerPosition::Top);
    EXPECT_EQ(other.bannerPos, engine::ads::BannerPosition::Bottom);
    EXPECT_EQ(other.GoogleMobileAdsAdIDs().RewardedID, Settings::RewardedID());
}

TEST(AdsIdSettingsTest, MissingAssetLeavesEveryIdEmpty) {
    TestWorld world;  // the test assets have no settings
    EXPECT_EQ(Settings::I(), nullptr);
    EXPECT_EQ(Settings::BannerID(), "");
    EXPECT_EQ(Settings::RewardedID(), "");
    EXPECT_EQ(Settings::BannerPosition(), engine::ads::BannerPosition::Bottom);
}

TEST(AdsIdSettingsTest, BrokenAssetIsReportedOnceNamingTheFieldAndCountsAsMissing) {
    struct Case {
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {"AdsBrokenSettings", "adMobAndroidAdIDs.InterstitialID: expected a text"},
        {"AdsBadPosition", "bannerPos: unknown value \"Sideways\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TestWorld world(std::string(VINTREL_TEST_ASSETS) + "/Prefabs/" + c.folder);
        EXPECT_EQ(Settings::I(), nullptr);
        EXPECT_EQ(Settings::BannerID(), "") << "nothing of a broken asset is used";
        EXPECT_TRUE(LogHas(world, "GoogleMobileAdsIDSettings.json")) << "the file is named";
        EXPECT_TRUE(LogHas(world, c.message));
        const auto reports = world.LogLines().size();
        (void)Settings::InterstitialID();
        EXPECT_EQ(world.LogLines().size(), reports) << "reported once, not at every read";
    }
}

}  // namespace
