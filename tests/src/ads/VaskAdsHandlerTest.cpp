#include <gtest/gtest.h>

#include <algorithm>

#include "src/ads/VaskAdsGARemoteCfgs.h"
#include "src/ads/VaskAdsHandler.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/support/TestWorld.h"

namespace {

using vintrel::test::TestAdsEntity;
using vintrel::test::TestWorld;

/// A handler created by its singleton with one test network, after its first frame at 0.25 s
/// of game time. Frames of whole seconds keep "now" (whole seconds) exact.
class AdsHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = Vask::Singleton<VaskAdsHandler>::Instance();
        ASSERT_NE(ads, nullptr);
        net = TestAdsEntity::AddTo(*ads);
        net->interstitialLoaded = true;
        world->Step(0.25f);
    }

    /// Game time moves on by whole seconds.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) world->Step(1.0f);
    }
    int Now() { return static_cast<int>(world->GetTime().GameTime()); }

    const nlohmann::json& LastTrace() { return world->GetTrace().Lines().back(); }

    TestWorld world;
    VaskAdsHandler* ads = nullptr;
    std::shared_ptr<TestAdsEntity> net;
};

TEST_F(AdsHandlerTest, FirstFrameRequestsBothFormatsAndStartsTheTimerFiveSecondsOn) {
    EXPECT_EQ(net->interstitialRequests, 0);  // already loaded: not asked again
    EXPECT_EQ(net->videoRequests, 1);
    EXPECT_EQ(ads->m_lastAdsTime, 5);
    Wait(94);
    EXPECT_FALSE(ads->ShowInterstitial(false, false));
    Wait(1);
    EXPECT_TRUE(ads->ShowInterstitial(false, false));
}

TEST_F(AdsHandlerTest, FirstInterstitialWaitsNinetySecondsFromTheFirstPlay) {
    ads->OnFirstPlay();
    Wait(89);
    EXPECT_FALSE(ads->ShowInterstitial(false, false));
    EXPECT_EQ(net->interstitialRequests, 0);
    EXPECT_EQ(net->interstitialsShown, 0);
    EXPECT_EQ(LastTrace()["event"], "interstitial");
    EXPECT_EQ(LastTrace()["shown"], false);

    Wait(1);
    EXPECT_TRUE(ads->ShowInterstitial(false, false));
    EXPECT_EQ(net->interstitialsShown, 1);
    EXPECT_TRUE(ads->m_firstAdShown);
    EXPECT_EQ(ads->m_lastAdsTime, Now() + 5);
    EXPECT_EQ(LastTrace()["shown"], true);
    EXPECT_EQ(LastTrace()["request_new"], false);
    EXPECT_EQ(LastTrace()["must_show"], false);
}

TEST_F(AdsHandlerTest, OnlyTheFirstFirstPlayOfARunResetsTheTimer) {
    ads->OnFirstPlay();
    Wait(50);
    ads->OnFirstPlay();
    Wait(40);
    EXPECT_TRUE(ads->ShowInterstitial(false, false));
}

TEST_F(AdsHandlerTest, LaterInterstitialsWaitSeventyFiveSecondsFromTheClose) {
    ads->OnFirstPlay();
    Wait(90);
    ASSERT_TRUE(ads->ShowInterstitial(false, false));
    Wait(2);
    net->OnInterstitialEnd();  // closed before the show's own 5 s had passed: the close counts
    net->interstitialLoaded = true;
    Wait(74);
    EXPECT_FALSE(ads->ShowInterstitial(false, false));
    Wait(1);
    EXPECT_TRUE(ads->ShowInterstitial(false, false));
}

TEST_F(AdsHandlerTest, WithoutACloseTheRepeatCountsFromFiveSecondsAfterTheShow) {
    ads->OnFirstPlay();
    Wait(90);
    ASSERT_TRUE(ads->ShowInterstitial(false, false));
    net->interstitialLoaded = true;
    Wait(79);
    EXPECT_FALSE(ads->ShowInterstitial(false, false));
    Wait(1);
    EXPECT_TRUE(ads->ShowInterstitial(false, false));
}

TEST_F(AdsHandlerTest, NothingLoadedRequestsAgainOnlyWhenAskedTo) {
    net->interstitialLoaded = false;
    ads->OnFirstPlay();
    Wait(90);
    EXPECT_FALSE(ads->ShowInterstitial(false, false));
    EXPECT_EQ(net->interstitialRequests, 0);
    EXPECT_FALSE(ads->ShowInterstitial(true, false));
    EXPECT_EQ(net->interstitialRequests, 1);
}

TEST_F(AdsHandlerTest, MustShowSkipsTheTimerButNotTheInterstitialSwitch) {
    Wait(10);
    EXPECT_FALSE(ads->ShouldShowInsterstitial());
    ads->NoInterstitial = true;
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_EQ(net->interstitialsShown, 0);
    EXPECT_EQ(net->interstitialRequests, 0);  // requests are switched off too

    ads->NoInterstitial = false;
    EXPECT_TRUE(ads->ShowInterstitial(true, true));
    EXPECT_EQ(net->interstitialsShown, 1);
    EXPECT_EQ(LastTrace()["must_show"], true);
    EXPECT_EQ(LastTrace()["request_new"], true);
}

TEST_F(AdsHandlerTest, IgnoreInterstitialSkipsExactlyOneCall) {
    net->interstitialLoaded = false;
    ads->IgnoreInterstitial = true;
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_FALSE(ads->IgnoreInterstitial);
    EXPECT_EQ(net->interstitialRequests, 0);
    EXPECT_EQ(LastTrace()["shown"], false);

    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_EQ(net->interstitialRequests, 1);
    net->interstitialLoaded = true;
    EXPECT_TRUE(ads->ShowInterstitial(true, true));
}

TEST_F(AdsHandlerTest, PreferredNetworkIsChosenOverEarlierOnes) {
    ads->m_adsList.clear();
    auto other = TestAdsEntity::AddTo(*ads, VaskAdsEntity::Ads::Network1);
    ads->m_adsList.push_back(net);
    other->interstitialLoaded = true;
    EXPECT_TRUE(ads->ShowInterstitial(false, true));
    EXPECT_EQ(net->interstitialsShown, 1);
    EXPECT_EQ(other->interstitialsShown, 0);
    // With the preferred one used up, the next loaded one in list order stands in.
    EXPECT_TRUE(ads->ShowInterstitial(false, true));
    EXPECT_EQ(other->interstitialsShown, 1);
}

TEST_F(AdsHandlerTest, BannerStopsAtTheFirstNetworkThatTakesItAndHidesOnAll) {
    auto second = TestAdsEntity::AddTo(*ads, VaskAdsEntity::Ads::Network1);
    net->hasBanner = false;
    ads->ShowBanner();
    EXPECT_EQ(net->bannerShows, 1);
    EXPECT_TRUE(second->bannerShowing);
    ads->ShowBanner();
    EXPECT_EQ(second->bannerShows, 2);
    ads->HideBanner();
    EXPECT_EQ(net->bannerHides, 1);
    EXPECT_FALSE(second->bannerShowing);

    ads->NoBanner = true;
    ads->ShowBanner();
    EXPECT_EQ(net->bannerShows, 2);
}

TEST_F(AdsHandlerTest, PauseReachesEveryNetwork) {
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_EQ(net->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdsHandlerTest, EnteringNoAdsStoresItAndHidesTheBanner) {
    ads->ShowBanner();
    ASSERT_TRUE(net->bannerShowing);
    ads->OnNoAdsActived();
    EXPECT_FALSE(net->bannerShowing);
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt("VASK_NO_ADS", 0), 1);
    EXPECT_TRUE(ads->IsNoAdsActived());
    EXPECT_TRUE(ads->BoughtNoAds());
}

// ---- rewarded-video flags ---------------------------------------------------------------

TEST_F(AdsHandlerTest, RewardedVideoStartsOnlyWhenANetworkShowsIt) {
    ads->ShowRewardBasedVideo(false);
    EXPECT_EQ(ads->m_videoResult.status, VIDEO_AD_STATUS::INVALID);
    EXPECT_FALSE(ads->m_showingVideoAdd);

    net->videoLoaded = true;
    ads->ShowRewardBasedVideo(false);
    EXPECT_EQ(net->videosShown, 1);
    EXPECT_TRUE(ads->m_showingVideoAdd);
    EXPECT_EQ(ads->m_videoResult.status, VIDEO_AD_STATUS::WAITTING);
}

TEST_F(AdsHandlerTest, VideoReportsCombineIntoOneResult) {
    struct Case {
        const char* name;
        std::vector<VideoResult> reports;
        VIDEO_AD_STATUS result;
        bool finished;
    };
    constexpr VideoResult REWARD = VideoResult::Rewarded();
    constexpr VideoResult END = VideoResult::Ended();
    const Case cases[] = {
        {"none", {}, VIDEO_AD_STATUS::WAITTING, false},
        {"reward only", {REWARD}, VIDEO_AD_STATUS::SUCCESS, false},
        {"close only", {END}, VIDEO_AD_STATUS::FAILED, true},
        {"reward then close", {REWARD, END}, VIDEO_AD_STATUS::SUCCESS, true},
        {"close then reward", {END, REWARD}, VIDEO_AD_STATUS::SUCCESS, true},
        {"failed to show then close", {END, END}, VIDEO_AD_STATUS::FAILED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net->videoLoaded = true;
        ads->ShowRewardBasedVideo(false);
        for (VideoResult report : c.reports) net->m_OnVideoResult(report);
        EXPECT_EQ(ads->m_videoResult.status, c.result);
        EXPECT_EQ(ads->IsRewaredVideoShown(), c.result == VIDEO_AD_STATUS::SUCCESS);
        EXPECT_EQ(ads->IsRewaredVideoFinished(), c.finished);
        ads->ResetRewardedVideoFlags();
        EXPECT_FALSE(ads->IsRewaredVideoFinished());
        EXPECT_EQ(ads->m_videoResult.status, VIDEO_AD_STATUS::INVALID);
    }
}

TEST_F(AdsHandlerTest, ACloseWithoutAStartedVideoIsNotAFinish) {
    net->Close();
    EXPECT_FALSE(ads->IsRewaredVideoFinished());
}

TEST_F(AdsHandlerTest, NoVideoHidesLoadedVideosAndStopsRequests) {
    net->videoLoaded = false;
    ads->NoVideo = true;
    ads->RequestRewaredVideo();
    EXPECT_EQ(net->videoRequests, 1);  // only the first frame's
    net->videoLoaded = true;
    EXPECT_FALSE(ads->IsRewardBasedVideoLoaded());
}

// ---- without networks, and the stored no-ads state --------------------------------------

TEST(AdsHandlerWithoutNetworks, AnswersNoToEverything) {
    TestWorld world;
    VaskAdsHandler* ads = Vask::Singleton<VaskAdsHandler>::Instance();
    ASSERT_NE(ads, nullptr);
    ads->m_adsList.clear();  // as if the network adapter had failed to construct
    world.Step();
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    EXPECT_FALSE(ads->IsRewardBasedVideoLoaded());
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    ads->ShowRewardBasedVideo(true);
    EXPECT_FALSE(ads->m_showingVideoAdd);
    ads->ShowBanner();
    ads->ShowAppOpenAd();
    EXPECT_NE(std::find(world.LogLines().begin(), world.LogLines().end(), "ShowAppOpenAd"), world.LogLines().end());
}

TEST(AdsHandlerNoAds, StoredNoAdsBlocksBannerAndInterstitialsButNotVideos) {
    TestWorld world;
    engine::Prefs::Of(*world).SetInt("VASK_NO_ADS", 1);
    VaskAdsHandler* ads = Vask::Singleton<VaskAdsHandler>::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsNoAdsActived());
    EXPECT_TRUE(ads->NoBanner);
    EXPECT_TRUE(ads->NoInterstitial);
    EXPECT_NE(std::find(world.LogLines().begin(), world.LogLines().end(), "OnNoAdsActived"), world.LogLines().end());

    auto net = TestAdsEntity::AddTo(*ads);
    net->interstitialLoaded = true;
    net->videoLoaded = true;
    world.Step();
    ads->ShowBanner();
    EXPECT_EQ(net->bannerShows, 0);
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_EQ(net->interstitialsShown, 0);
    EXPECT_TRUE(ads->IsRewardBasedVideoLoaded());
    ads->ShowRewardBasedVideo(false);
    EXPECT_EQ(net->videosShown, 1);
}

TEST(AdsHandlerNoAds, InitialisesOncePerWorld) {
    TestWorld world;
    VaskAdsHandler* first = Vask::Singleton<VaskAdsHandler>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Vask::Singleton<VaskAdsHandler>::bInitializedData());
    // A second handler placed later does not set up again, so it never reads the store.
    engine::Prefs::Of(*world).SetInt("VASK_NO_ADS", 1);
    VaskAdsHandler& second = world->CreateObject("Second").AddComponent<VaskAdsHandler>();
    EXPECT_FALSE(second.IsNoAdsActived());
    EXPECT_FALSE(second.NoBanner);
}

}  // namespace
