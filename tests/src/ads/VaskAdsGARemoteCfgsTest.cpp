#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/sdk/analytics/TraceAnalytics.h"
#include "src/ads/VaskAdsGARemoteCfgs.h"
#include "src/ads/VaskAdsHandler.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/support/TestWorld.h"

namespace {

using vintrel::test::TestAdsEntity;
using vintrel::test::TestWorld;

/// A handler with one test network showing its banner, and the world's analytics under the
/// test's control.
class RemoteCfgsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = Vask::Singleton<VaskAdsHandler>::Instance();
        ASSERT_NE(ads, nullptr);
        net = TestAdsEntity::AddTo(*ads);
        world->Step(0.25f);
        ads->ShowBanner();
        analytics = &static_cast<engine::TraceAnalytics&>(
            engine::Analytics::Install(*world, std::make_unique<engine::TraceAnalytics>(*world)));
    }

    int Stored(const char* key) { return engine::Prefs::Of(*world).GetInt(key, -100); }

    TestWorld world;
    VaskAdsHandler* ads = nullptr;
    std::shared_ptr<TestAdsEntity> net;
    engine::TraceAnalytics* analytics = nullptr;
};

TEST_F(RemoteCfgsTest, EmptyStoreGivesTheDefaults) {
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFirstAd(), 90);
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFreqAd(), 75);
    EXPECT_TRUE(VaskAdsGARemoteCfgs::IsAdOn());
    EXPECT_FALSE(VaskAdsGARemoteCfgs::IsUpToDate());
}

TEST_F(RemoteCfgsTest, StoredThresholdsAreReadAtEveryTimerTest) {
    ads->OnFirstPlay();
    VaskAdsGARemoteCfgs::SetFirstAd(0);
    EXPECT_TRUE(ads->ShouldShowInsterstitial());
    VaskAdsGARemoteCfgs::SetFirstAd(1);
    EXPECT_FALSE(ads->ShouldShowInsterstitial());
    EXPECT_EQ(Stored("first_ad"), 1);

    ads->OnShowAd();  // from now on the repeat threshold, counted from 5 s on
    VaskAdsGARemoteCfgs::SetFreqAd(-5);
    EXPECT_TRUE(ads->ShouldShowInsterstitial());
    EXPECT_EQ(Stored("freq_ad"), -5);
}

TEST_F(RemoteCfgsTest, SwitchingAdvertsOffHidesTheBannerAndOnUndoesTheSwitches) {
    ASSERT_TRUE(net->bannerShowing);
    VaskAdsGARemoteCfgs::SetAdOn(false);
    EXPECT_EQ(Stored("ad_on"), 0);
    EXPECT_FALSE(VaskAdsGARemoteCfgs::IsAdOn());
    EXPECT_TRUE(ads->NoBanner);
    EXPECT_TRUE(ads->NoInterstitial);
    EXPECT_FALSE(net->bannerShowing);

    VaskAdsGARemoteCfgs::Init();  // pushes the stored switch again
    EXPECT_TRUE(ads->NoBanner);
    VaskAdsGARemoteCfgs::SetAdOn(true);
    EXPECT_FALSE(ads->NoBanner);
    EXPECT_FALSE(ads->NoInterstitial);
}

TEST_F(RemoteCfgsTest, NothingHappensBeforeTheRemoteValuesArrive) {
    VaskAdsGARemoteCfgs::UpdateConfigs();
    EXPECT_FALSE(VaskAdsGARemoteCfgs::IsUpToDate());
    EXPECT_FALSE(engine::Prefs::Of(*world).HasKey("first_ad"));
}

TEST_F(RemoteCfgsTest, RemoteValuesAreStoredOnceAndRestartTheTimer) {
    world->Step(20.0f);
    analytics->SetRemoteConfigs({{"ad_on", "1"}, {"first_ad", "30"}, {"freq_ad", " 40 "}});
    VaskAdsGARemoteCfgs::UpdateConfigs();
    EXPECT_TRUE(VaskAdsGARemoteCfgs::IsUpToDate());
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFirstAd(), 30);
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFreqAd(), 40);
    EXPECT_TRUE(VaskAdsGARemoteCfgs::IsAdOn());
    EXPECT_EQ(ads->m_lastAdsTime, 20);
    const auto& log = world.LogLines();
    const auto at = std::find(log.begin(), log.end(), "ad_on 1");
    ASSERT_NE(at, log.end());
    ASSERT_GE(std::distance(at, log.end()), 4);
    EXPECT_EQ(*(at + 1), "first_ad 30");
    EXPECT_EQ(*(at + 2), "freq_ad 40");
    EXPECT_EQ(*(at + 3), "ResetICount 400");

    analytics->SetRemoteConfigs({{"first_ad", "5"}});
    VaskAdsGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFirstAd(), 30);
}

TEST_F(RemoteCfgsTest, MissingRemoteValuesStoreTheDefaults) {
    analytics->SetRemoteConfigs({});
    VaskAdsGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(Stored("ad_on"), 1);
    EXPECT_EQ(Stored("first_ad"), 90);
    EXPECT_EQ(Stored("freq_ad"), 75);
}

TEST_F(RemoteCfgsTest, AnySwitchValueButOneTurnsAdvertsOff) {
    analytics->SetRemoteConfigs({{"ad_on", "2"}});
    VaskAdsGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(Stored("ad_on"), 0);
    EXPECT_TRUE(ads->NoBanner);
    EXPECT_TRUE(ads->NoInterstitial);
    EXPECT_FALSE(net->bannerShowing);
}

TEST_F(RemoteCfgsTest, AValueThatIsNotAWholeNumberChangesNothing) {
    // Earlier runs' values, which a failed refresh must leave in force; the bad value comes in
    // each place of the parse order, so values parsed before it must not be stored either.
    engine::Prefs::Of(*world).SetInt("ad_on", 1);
    engine::Prefs::Of(*world).SetInt("first_ad", 33);
    engine::Prefs::Of(*world).SetInt("freq_ad", 44);
    const char* keys[] = {"ad_on", "first_ad", "freq_ad"};
    for (const char* key : keys) {
        for (const char* bad : {"abc", "", "12x", "9.5", "99999999999"}) {
            SCOPED_TRACE(std::string(key) + "=" + bad);
            std::map<std::string, std::string, std::less<>> remote = {{"ad_on", "0"}, {"first_ad", "10"}, {"freq_ad", "20"}};
            remote[key] = bad;
            analytics->SetRemoteConfigs(remote);
            const int lastAdsTime = ads->m_lastAdsTime;
            VaskAdsGARemoteCfgs::UpdateConfigs();
            EXPECT_FALSE(VaskAdsGARemoteCfgs::IsUpToDate());
            EXPECT_EQ(Stored("ad_on"), 1);
            EXPECT_EQ(Stored("first_ad"), 33);
            EXPECT_EQ(Stored("freq_ad"), 44);
            EXPECT_FALSE(ads->NoBanner);
            EXPECT_FALSE(ads->NoInterstitial);
            EXPECT_TRUE(net->bannerShowing);
            EXPECT_EQ(ads->m_lastAdsTime, lastAdsTime);
        }
    }
    analytics->SetRemoteConfigs({{"first_ad", "+7"}, {"freq_ad", "-3"}});
    VaskAdsGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFirstAd(), 7);
    EXPECT_EQ(VaskAdsGARemoteCfgs::GetFreqAd(), -3);
}

TEST(RemoteCfgsNoAds, TheNoAdsStateWinsOverARemoteSwitchOn) {
    // Bought in this run (handler flag and store), or stored by an earlier run only.
    const std::pair<const char*, std::function<void(TestWorld&, VaskAdsHandler&)>> cases[] = {
        {"bought now", [](TestWorld&, VaskAdsHandler& ads) { ads.OnNoAdsActived(); }},
        {"stored before", [](TestWorld& world, VaskAdsHandler&) { engine::Prefs::Of(*world).SetInt("VASK_NO_ADS", 1); }},
    };
    for (const auto& [name, enterNoAds] : cases) {
        SCOPED_TRACE(name);
        TestWorld world;
        VaskAdsHandler* ads = Vask::Singleton<VaskAdsHandler>::Instance();
        ASSERT_NE(ads, nullptr);
        auto net = TestAdsEntity::AddTo(*ads);
        world.Step(15);
        auto& analytics = static_cast<engine::TraceAnalytics&>(
            engine::Analytics::Install(*world, std::make_unique<engine::TraceAnalytics>(*world)));
        enterNoAds(world, *ads);
        ads->NoBanner = false;  // as a scene or an adapter might have left them
        ads->NoInterstitial = false;

        analytics.SetRemoteConfigs({{"ad_on", "1"}, {"first_ad", "30"}});
        VaskAdsGARemoteCfgs::UpdateConfigs();
        EXPECT_TRUE(VaskAdsGARemoteCfgs::IsUpToDate());
        EXPECT_EQ(engine::Prefs::Of(*world).GetInt("ad_on", -1), 1);  // the remote switch itself is kept
        EXPECT_EQ(engine::Prefs::Of(*world).GetInt("first_ad", -1), 30);
        EXPECT_TRUE(ads->NoBanner);
        EXPECT_TRUE(ads->NoInterstitial);
        ads->ShowBanner();
        EXPECT_FALSE(net->bannerShowing);
    }
}

TEST(RemoteCfgsPerWorld, EachWorldStartsNotUpToDate) {
    {
        TestWorld world;
        static_cast<engine::TraceAnalytics&>(engine::Analytics::Of(*world)).SetRemoteConfigs({});
        VaskAdsGARemoteCfgs::UpdateConfigs();
        EXPECT_TRUE(VaskAdsGARemoteCfgs::IsUpToDate());
    }
    TestWorld world;
    EXPECT_FALSE(VaskAdsGARemoteCfgs::IsUpToDate());
}

}  // namespace
