#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sdk/ads/AdNetwork.h"
#include "src/ads/VaskGoogleAdsHandler.h"
#include "src/ads/VaskGoogleMobileAdsIDSettings.h"
#include "tests/support/TestWorld.h"

namespace {

namespace ads = engine::ads;
using Settings = VaskGoogleMobileAdsIDSettings;
using vintrel::test::TestWorld;

/// The adapter on the local network (lockstep: events land in repeatable frames), with the
/// shipped unit ids. Video results are collected as the adapter reports them, which must be on
/// the frame loop's thread.
class GoogleAdsTest : public ::testing::Test {
protected:
    void Start(ads::AdNetworkSettings settings = {}) {
        net = &ads::AdNetwork::Install(*world, settings);
        adapter = VaskGoogleAdsHandler::Create(*net);
        adapter->m_OnVideoResult = [this](VideoResult report) {
            EXPECT_EQ(std::this_thread::get_id(), frameThread) << "reported on the frame loop";
            results.push_back(report);
        };
    }
    /// Network ready and every first load answered.
    void StartLoaded(ads::AdNetworkSettings settings = {}) {
        Start(settings);
        Seconds(1.0);
    }
    void Seconds(double s) { world.Step(static_cast<int>(std::lround(s * 60.0))); }

    /// `ad` trace events of one format and kind.
    int Count(std::string_view format, std::string_view what) {
        int n = 0;
        for (const auto& line : world->GetTrace().Lines())
            n += line["event"] == "ad" && line["format"] == format && line["what"] == what;
        return n;
    }
    std::vector<VideoResult> Results() const { return results; }
    /// Steps `frames` frames and lists the distinct values `read` went through, starting with now.
    std::vector<AdStatus> Watch(const std::function<AdStatus()>& read, int frames) {
        std::vector<AdStatus> seen{read()};
        for (int i = 0; i < frames; ++i) {
            world.Step();
            if (read() != seen.back()) seen.push_back(read());
        }
        return seen;
    }
    GGInterstitialAd& Slot(int i) { return *adapter->m_interstitials[i]; }

    TestWorld world{VINTREL_ASSETS};
    ads::AdNetwork* net = nullptr;
    std::shared_ptr<VaskGoogleAdsHandler> adapter;
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<VideoResult> results;
};

TEST_F(GoogleAdsTest, ReadyNetworkLoadsEveryFormatOnceWithTheBannerHidden) {
    Start();
    EXPECT_EQ(adapter->m_adsType, VaskAdsEntity::Ads::Google);
    EXPECT_EQ(net->GetRequestConfiguration().test_device_ids.front(), "SIMULATOR");
    Seconds(0.1);
    EXPECT_EQ(Count("rewarded", "request"), 0) << "nothing loads before the network is ready";
    EXPECT_FALSE(adapter->IsRewardedVideoLoaded());

    Seconds(0.9);
    for (const char* format : {"banner", "interstitial", "rewarded", "app_open"})
        EXPECT_EQ(Count(format, "request"), 1) << format;
    EXPECT_EQ(adapter->m_bannerStatus, AdStatus::Loaded);
    EXPECT_EQ(adapter->m_videoStatus, AdStatus::Loaded);
    EXPECT_EQ(adapter->m_appOpenStatus, AdStatus::Loaded);
    EXPECT_EQ(Slot(0).m_interstitialStatus, AdStatus::Loaded);
    EXPECT_EQ(Slot(1).m_interstitialStatus, AdStatus::Invalid) << "slots without an id never load";
    EXPECT_FALSE(Slot(1).IsValid());
    EXPECT_TRUE(adapter->IsInterstitialLoaded());
    EXPECT_TRUE(adapter->IsRewardedVideoLoaded());
    EXPECT_TRUE(adapter->HasAppOpenAd());
    ASSERT_NE(adapter->bannerView, nullptr);
    EXPECT_FALSE(adapter->bannerView->IsVisible()) << "loaded hidden until the orchestrator shows it";
}

TEST_F(GoogleAdsTest, BannerShowsAtTheBottomWhateverTheSettingsSay) {
    Settings::I()->bannerPos = ads::BannerPosition::Top;
    StartLoaded();
    ASSERT_NE(adapter->bannerView, nullptr);
    EXPECT_EQ(adapter->bannerView->GetPosition(), ads::BannerPosition::Top) << "created where the settings say";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(adapter->ShowBanner());
        EXPECT_TRUE(adapter->bannerView->IsVisible());
        EXPECT_EQ(adapter->bannerView->GetPosition(), ads::BannerPosition::Bottom);
        adapter->HideBanner();
        EXPECT_FALSE(adapter->bannerView->IsVisible());
        EXPECT_FALSE(adapter->m_isBannerShowing);
    }
}

TEST_F(GoogleAdsTest, MissingIdsLoadNothingAndSayWhy) {
    struct Case {
        std::string rewardedId;
        bool videosOff;
    };
    for (const Case& c : {Case{"", true}, Case{"unused", true}, Case{"vintrel-rewarded", false}}) {
        SCOPED_TRACE(c.rewardedId);
        TestWorld fresh{VINTREL_ASSETS};
        Settings* settings = Settings::I();
        settings->adMobAndroidAdIDs = {.BannerID = "", .InterstitialID = "", .RewardedID = c.rewardedId, .AppOpenID = ""};
        auto& network = ads::AdNetwork::Install(*fresh, {});
        auto noIds = VaskGoogleAdsHandler::Create(network);
        fresh.Step(60);
        EXPECT_EQ(noIds->bannerView, nullptr);
        EXPECT_FALSE(noIds->ShowBanner()) << "no banner: the orchestrator asks the next adapter";
        EXPECT_FALSE(noIds->IsInterstitialLoaded());
        EXPECT_FALSE(noIds->HasAppOpenAd());
        EXPECT_EQ(noIds->m_noVideoAds, c.videosOff);
        EXPECT_EQ(noIds->IsRewardedVideoLoaded(), !c.videosOff);
    }
}

TEST_F(GoogleAdsTest, InterstitialShowRequestsAgainOnlyWhenAskedTo) {
    ads::AdNetworkSettings empty;
    empty.fill_rate = {1.0, 0.0, 1.0, 1.0};  // interstitials never fill
    StartLoaded(empty);
    ASSERT_EQ(Slot(0).m_interstitialStatus, AdStatus::FailedToLoad);
    const int first = Count("interstitial", "request");
    EXPECT_FALSE(adapter->ShowInterstitial(false));
    EXPECT_EQ(Count("interstitial", "request"), first) << "nothing loaded, not asked to request";
    EXPECT_FALSE(adapter->ShowInterstitial(true));
    EXPECT_GT(Count("interstitial", "request"), first);
    EXPECT_EQ(Slot(0).m_interstitialStatus, AdStatus::Requesting);

    // A pending request is replaced by a fresh one whenever it is asked again.
    const int pending = Count("interstitial", "request");
    adapter->RequestInterstitial();
    EXPECT_EQ(Count("interstitial", "request"), pending + 1);
}

TEST_F(GoogleAdsTest, ShownInterstitialGoesStartedOpenedClosedAndItsCloseStillArrivesAfterANewRequest) {
    StartLoaded();
    EXPECT_TRUE(adapter->ShowInterstitial(false));
    EXPECT_TRUE(adapter->IsInterstitialShowing()) << "on screen until the network reports it opened";
    const auto statuses = Watch([&] { return Slot(0).m_interstitialStatus.load(); }, 8 * 60);
    EXPECT_EQ(statuses, (std::vector<AdStatus>{AdStatus::Started, AdStatus::Opened, AdStatus::Closed}));
    EXPECT_FALSE(adapter->IsInterstitialShowing());

    // Shown with a new request: the slot moves on at once, the shown advert still reports.
    Slot(0).RequestNewAd();
    Seconds(1.0);
    ASSERT_TRUE(adapter->IsInterstitialLoaded());
    const int requests = Count("interstitial", "request");
    EXPECT_TRUE(adapter->ShowInterstitial(true));
    EXPECT_EQ(Count("interstitial", "request"), requests + 1);
    const int closes = Count("interstitial", "closed");
    Seconds(8.0);
    EXPECT_EQ(Count("interstitial", "closed"), closes + 1);
    EXPECT_EQ(Slot(0).m_interstitialStatus, AdStatus::Closed) << "the close is recorded";
}

TEST_F(GoogleAdsTest, RewardedStatusesAndReportsFollowHowTheVideoWent) {
    struct Case {
        const char* name;
        ads::ViewerMode viewer;
        ads::ReportOrder order;
        std::vector<AdStatus> statuses;
        std::vector<VideoResult> reports;
    };
    constexpr VideoResult REWARD = VideoResult::Rewarded();
    constexpr VideoResult END = VideoResult::Ended();
    using enum ads::ReportOrder;
    const std::vector<Case> cases = {
        // Reward and close land in one frame: only the close is seen between frames.
        {"watched", ads::ViewerMode::Watch, RewardClose, {AdStatus::Loaded, AdStatus::Opened, AdStatus::Closed}, {REWARD, END}},
        {"watched, reward after the close",
         ads::ViewerMode::Watch,
         Late,
         {AdStatus::Loaded, AdStatus::Opened, AdStatus::Closed, AdStatus::Shown},
         {END, REWARD}},
        {"closed early", ads::ViewerMode::Close, RewardClose, {AdStatus::Loaded, AdStatus::Opened, AdStatus::Closed}, {END}},
        {"failed to show", ads::ViewerMode::Fail, RewardClose, {AdStatus::Loaded, AdStatus::Closed}, {END}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld fresh{VINTREL_ASSETS};
        ads::AdNetworkSettings settings;
        settings.viewer = c.viewer;
        settings.report_order = c.order;
        auto video = VaskGoogleAdsHandler::Create(ads::AdNetwork::Install(*fresh, settings));
        std::vector<VideoResult> reports;
        video->m_OnVideoResult = [&](VideoResult report) { reports.push_back(report); };
        fresh.Step(60);
        ASSERT_TRUE(video->ShowRewardBasedVideo(false));
        std::vector<AdStatus> seen{video->m_videoStatus};
        for (int i = 0; i < 15 * 60; ++i) {
            fresh.Step();
            if (video->m_videoStatus != seen.back()) seen.push_back(video->m_videoStatus);
        }
        EXPECT_EQ(seen, c.statuses);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(GoogleAdsTest, RewardedRequestsAreRefusedWhilePendingOrLoaded) {
    Start();
    Seconds(0.5);  // ready, first load pending
    ASSERT_EQ(adapter->m_videoStatus, AdStatus::Requesting);
    EXPECT_FALSE(adapter->RequestRewardBasedVideo()) << "pending";
    Seconds(0.5);
    ASSERT_TRUE(adapter->IsRewardedVideoLoaded());
    EXPECT_FALSE(adapter->RequestRewardBasedVideo()) << "loaded";
    EXPECT_EQ(Count("rewarded", "request"), 1);

    VaskGoogleAdsHandler::SetNoVideo(true);
    adapter->m_rewardedAd.reset();
    adapter->m_videoStatus = AdStatus::Invalid;
    EXPECT_FALSE(adapter->RequestRewardBasedVideo()) << "videos switched off for every adapter";
}

TEST_F(GoogleAdsTest, ShownVideoIsNoLongerLoadedAndTheNextRequestBeginsWhileItPlays) {
    StartLoaded();
    ASSERT_TRUE(adapter->ShowRewardBasedVideo(false));
    EXPECT_FALSE(adapter->IsRewardedVideoLoaded());
    EXPECT_EQ(adapter->m_rewardedAd, nullptr);
    Seconds(0.2);
    ASSERT_TRUE(net->IsOverlayShowing());
    EXPECT_TRUE(adapter->RequestRewardBasedVideo()) << "a new request while the video is on screen";
    EXPECT_FALSE(adapter->ShowRewardBasedVideo(false)) << "the new one is not loaded yet";
    Seconds(12.0);
    EXPECT_EQ(Results(), (std::vector<VideoResult>{VideoResult::Rewarded(), VideoResult::Ended()}))
        << "the shown video still reports after the next request";
}

TEST_F(GoogleAdsTest, NotReadyVideoRequestsAgainOnlyWhenAskedAndNotPending) {
    ads::AdNetworkSettings empty;
    empty.fill_rate = {1.0, 1.0, 0.0, 1.0};
    StartLoaded(empty);
    ASSERT_EQ(adapter->m_videoStatus, AdStatus::FailedToLoad);
    EXPECT_FALSE(adapter->ShowRewardBasedVideo(false));
    EXPECT_EQ(Count("rewarded", "request"), 1);
    EXPECT_FALSE(adapter->ShowRewardBasedVideo(true));
    EXPECT_EQ(Count("rewarded", "request"), 2);
    EXPECT_FALSE(adapter->ShowRewardBasedVideo(true));
    EXPECT_EQ(Count("rewarded", "request"), 2) << "not while that request is pending";
}

TEST_F(GoogleAdsTest, AppOpenAdvertShowsOncePerRun) {
    StartLoaded();
    EXPECT_FALSE(adapter->RequestAndLoadAppOpenAd()) << "one is loaded already";
    ASSERT_TRUE(adapter->ShowAppOpenAd());
    Seconds(0.1);
    EXPECT_TRUE(adapter->m_isShowingAppOpenAd);
    EXPECT_TRUE(adapter->ShowAppOpenAd()) << "already showing";
    EXPECT_EQ(Count("app_open", "show"), 1);
    Seconds(5.0);
    EXPECT_FALSE(adapter->m_isShowingAppOpenAd);
    EXPECT_FALSE(adapter->HasAppOpenAd()) << "dismissed: destroyed and forgotten";
    EXPECT_FALSE(adapter->ShowAppOpenAd());
    Seconds(2.0);
    EXPECT_EQ(Count("app_open", "request"), 1) << "nothing loads a new one";
    const auto& log = world.LogLines();
    auto logged = [&](const std::string& text) { return std::find(log.begin(), log.end(), text) != log.end(); };
    EXPECT_TRUE(logged("AppOpenAd loaded. Please background the app and return."));
    EXPECT_TRUE(logged("AppOpenAd presented."));
    EXPECT_TRUE(logged("AppOpenAd dismissed."));
    EXPECT_TRUE(logged("AppOpenAd received a paid event. (currency: USD, value: 1000"));
}

TEST_F(GoogleAdsTest, ReplacedNetworkTakesTheNextRequests) {
    StartLoaded();
    ASSERT_TRUE(adapter->ShowRewardBasedVideo(false));
    ads::AdNetworkSettings again;
    again.load_latency = 0.25;
    net = &ads::AdNetwork::Install(*world, again);  // the old network goes, mid-video
    Seconds(0.5);
    EXPECT_TRUE(adapter->RequestRewardBasedVideo());
    Seconds(0.5);
    EXPECT_TRUE(adapter->IsRewardedVideoLoaded()) << "loaded from the new network";
    EXPECT_EQ(&adapter->Network(), net);
}

TEST_F(GoogleAdsTest, FailedAppOpenLoadIsRecordedOnTheFrameLoop) {
    ads::AdNetworkSettings empty;
    empty.fill_rate = {1.0, 1.0, 1.0, 0.0};
    StartLoaded(empty);
    EXPECT_EQ(adapter->m_appOpenStatus, AdStatus::FailedToLoad);
    EXPECT_FALSE(adapter->ShowAppOpenAd());
}

}  // namespace
