#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/ads/AdNetwork.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/ads/VaskGameManager.h"
#include "src/ads/VaskGoogleAdsHandler.h"
#include "src/ads/VaskShowAdPopUp.h"
#include "tests/support/TestWorld.h"

namespace {

namespace ads = engine::ads;
using vintrel::test::TestWorld;

/// The orchestrator as the game builds it, with the shipped settings and templates, over the
/// local network; a rewarded-video manager in the scene.
class RealAdapterTest : public ::testing::Test {
protected:
    void Start(const ads::AdNetworkSettings& settings = {}) {
        net = &ads::AdNetwork::Install(*world, settings);
        handler = Vask::Singleton<VaskAdsHandler>::Instance();
        ASSERT_NE(handler, nullptr);
        manager = &world->CreateObject("GameManager").AddComponent<Vask::VaskGameManager>();
    }
    void Seconds(float s, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < s; t += dt) world->Step(dt);
    }
    int Count(std::string_view format, std::string_view what) {
        int n = 0;
        for (const auto& line : world->GetTrace().Lines())
            n += line["event"] == "ad" && line["format"] == format && line["what"] == what;
        return n;
    }
    bool Logged(const std::string& text) const {
        return std::find(world.LogLines().begin(), world.LogLines().end(), text) != world.LogLines().end();
    }
    int Now() { return static_cast<int>(world->GetTime().GameTime()); }

    TestWorld world{VINTREL_ASSETS};
    ads::AdNetwork* net = nullptr;
    VaskAdsHandler* handler = nullptr;
    Vask::VaskGameManager* manager = nullptr;
};

TEST_F(RealAdapterTest, SetUpJoinsTheAdapterCreatesThePopupAndListensToTheApplication) {
    Start();
    ASSERT_EQ(handler->m_adsList.size(), 1u);
    auto* google = dynamic_cast<VaskGoogleAdsHandler*>(handler->m_adsList.front().get());
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google, VaskGoogleAdsHandler::Instance().get()) << "the world's one adapter";
    EXPECT_TRUE(google->m_OnVideoResult);
    EXPECT_TRUE(Logged("Initialize Google Ads"));
    ASSERT_NE(VaskShowAdPopUp::I(), nullptr);
    EXPECT_FALSE(VaskShowAdPopUp::I()->GetObject().IsActiveSelf());

    Seconds(1.0f);
    ASSERT_TRUE(google->HasAppOpenAd());
    world->SetApplicationPaused(true);
    world->Step();
    EXPECT_TRUE(Logged("App State is Background"));
    EXPECT_EQ(Count("app_open", "show"), 0);
    world->SetApplicationPaused(false);
    world->Step();
    EXPECT_TRUE(Logged("App State is Foreground"));
    EXPECT_EQ(Count("app_open", "show"), 1) << "back in the foreground: the app-open advert";

    Seconds(5.0f);  // dismissed
    world->SetApplicationPaused(true);
    world->Step();
    world->SetApplicationPaused(false);
    world->Step();
    EXPECT_EQ(Count("app_open", "show"), 1) << "at most one app-open advert per run";
}

TEST_F(RealAdapterTest, BannerAskedForBeforeTheNetworkIsReadyWaitsForTheNextAsk) {
    Start();
    world->Step();
    handler->ShowBanner();
    Seconds(1.0f);
    auto* google = static_cast<VaskGoogleAdsHandler*>(handler->m_adsList.front().get());
    ASSERT_NE(google->bannerView, nullptr);
    EXPECT_FALSE(google->bannerView->IsVisible()) << "not retried";
    handler->ShowBanner();
    EXPECT_TRUE(google->bannerView->IsVisible());
}

// With the default thresholds: the first interstitial 90 s after the first play, the next 75 s
// after the previous one closed. Frames of a quarter second keep the test short.
TEST_F(RealAdapterTest, InterstitialTimerCountsFromTheFirstPlayAndThenFromTheClose) {
    Start();
    Seconds(1.0f);
    handler->OnFirstPlay();
    const int start = Now();
    Seconds(static_cast<float>(start + 89) - static_cast<float>(world->GetTime().GameTime()), 0.25f);
    ASSERT_EQ(Now() - start, 89);
    EXPECT_FALSE(handler->ShowInterstitial(false, false));
    Seconds(1.0f, 0.25f);
    ASSERT_TRUE(handler->ShowInterstitial(true, false));
    const int shownAt = Now();
    EXPECT_EQ(handler->m_lastAdsTime, shownAt + 5);
    EXPECT_TRUE(net->IsOverlayShowing());
    EXPECT_EQ(world->GetTime().TimeScale(), 0.0f) << "game time stands while the advert is up";

    Seconds(6.0f);  // the 5 s advert plays and closes; the close restarts the timer
    ASSERT_FALSE(net->IsOverlayShowing());
    ASSERT_EQ(Count("interstitial", "closed"), 1);
    const int closed = handler->m_lastAdsTime;
    EXPECT_LT(closed, shownAt + 5) << "the close reset overwrites the show's reset";
    EXPECT_GE(closed, shownAt);
    Seconds(static_cast<float>(closed + 74) - static_cast<float>(world->GetTime().GameTime()) + 0.1f, 0.25f);
    EXPECT_FALSE(handler->ShowInterstitial(false, false));
    Seconds(1.0f, 0.25f);
    EXPECT_TRUE(handler->ShowInterstitial(false, false));
}

// How a watched video reports decides the callback, as the manager collects it 0.1 s after
// the first finish report.
TEST(RealAdapterRewardTest, CallbackHearsTheOutcomeOnceWhateverTheReportOrder) {
    struct Case {
        const char* name;
        ads::ViewerMode viewer;
        ads::ReportOrder order;
        double lateBy;
        bool success;
    };
    using enum ads::ReportOrder;
    const Case cases[] = {
        {"reward then close", ads::ViewerMode::Watch, RewardClose, 0, true},
        {"close then reward", ads::ViewerMode::Watch, CloseReward, 0, true},
        {"each twice", ads::ViewerMode::Watch, Twice, 0, true},
        {"reward 0.05 s after the close", ads::ViewerMode::Watch, Late, 0.05, true},
        {"reward 0.5 s after the close", ads::ViewerMode::Watch, Late, 0.5, false},
        {"closed early", ads::ViewerMode::Close, RewardClose, 0, false},
        {"failed to show", ads::ViewerMode::Fail, RewardClose, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world{VINTREL_ASSETS};
        ads::AdNetworkSettings settings;
        settings.viewer = c.viewer;
        settings.report_order = c.order;
        settings.late_report_delay = c.lateBy;
        ads::AdNetwork::Install(*world, settings);
        VaskAdsHandler* handler = Vask::Singleton<VaskAdsHandler>::Instance();
        auto& manager = world->CreateObject("GameManager").AddComponent<Vask::VaskGameManager>();
        world.Step(60);
        ASSERT_TRUE(handler->IsRewardBasedVideoLoaded());

        std::vector<bool> heard;
        int heardAt = -1;
        ASSERT_TRUE(manager.ShowVideoAds(0, -1, [&](VideoResult result) {
            heard.push_back(result.IsShown());
            heardAt = static_cast<int>(world->GetTime().GameTime());
        }));
        EXPECT_TRUE(manager.IsShowingAds());
        world.Step(15 * 60);
        EXPECT_EQ(heard, std::vector<bool>{c.success});
        EXPECT_FALSE(manager.IsShowingAds());
        EXPECT_EQ(handler->m_lastAdsTime, heardAt) << "the interstitial timer restarts at the delivery";
        EXPECT_TRUE(handler->IsRewardBasedVideoLoaded()) << "the next video was requested and loaded";
    }
}

// The close and, 0.05 s later, the reward are raised on the network's thread; each reaches the
// orchestrator's one result on the frame loop in the frame after the network raised it, and the
// manager, which polls that result, calls back once.
TEST(RealAdapterRewardTest, ReportsReachTheOneResultOnTheFrameLoopOneFrameAfterTheNetworkRaisedThem) {
    TestWorld world{VINTREL_ASSETS};
    ads::AdNetworkSettings settings;
    settings.report_order = ads::ReportOrder::Late;
    settings.late_report_delay = 0.05;
    ads::AdNetwork& net = ads::AdNetwork::Install(*world, settings);
    VaskAdsHandler* handler = Vask::Singleton<VaskAdsHandler>::Instance();
    auto& manager = world->CreateObject("GameManager").AddComponent<Vask::VaskGameManager>();
    world.Step(60);
    ASSERT_TRUE(handler->IsRewardBasedVideoLoaded());
    auto* google = static_cast<VaskGoogleAdsHandler*>(handler->m_adsList.front().get());

    struct Report {
        VideoResult report;
        std::int64_t frame;
        bool onFrameLoop;
    };
    std::vector<Report> reports;
    const std::thread::id frameThread = std::this_thread::get_id();
    google->m_OnVideoResult = [&, forward = google->m_OnVideoResult](VideoResult report) {
        reports.push_back({report, world->GetTime().FrameCount(), std::this_thread::get_id() == frameThread});
        forward(report);
    };
    std::vector<VideoResult> heard;
    ASSERT_TRUE(manager.ShowVideoAds(0, -1, [&](VideoResult result) { heard.push_back(result); }));

    // The owner's result as each frame left it, by frame.
    std::map<std::int64_t, VideoResult> after;
    for (int i = 0; i < 15 * 60 && manager.IsShowingAds(); ++i) {
        const std::int64_t frame = world->GetTime().FrameCount();
        world.Step();
        after[frame] = handler->m_videoResult;
    }
    EXPECT_NE(std::this_thread::get_id(), net.GetEventThreadId());

    auto raisedAt = [&](const char* what) {
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "ad" && line["format"] == "rewarded" && line["what"] == what)
                return line["frame"].get<std::int64_t>();
        ADD_FAILURE() << what << " never raised";
        return std::int64_t{-1};
    };
    const std::int64_t reward = raisedAt("reward");
    const std::int64_t close = raisedAt("closed");
    ASSERT_LT(close, reward) << "the reward comes late";
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].report, VideoResult::Ended());
    EXPECT_EQ(reports[0].frame, close + 1);
    EXPECT_EQ(reports[1].report, VideoResult::Rewarded());
    EXPECT_EQ(reports[1].frame, reward + 1);
    for (const Report& r : reports) EXPECT_TRUE(r.onFrameLoop);

    EXPECT_EQ(after.at(close), VideoResult::Waiting()) << "not yet seen in the frame the network raised it";
    EXPECT_EQ(after.at(close + 1), VideoResult::Ended());
    EXPECT_EQ(after.at(reward), VideoResult::Ended());
    EXPECT_EQ(after.at(reward + 1), (VideoResult{VIDEO_AD_STATUS::SUCCESS, true})) << "the late reward still counts";
    ASSERT_EQ(heard.size(), 1u) << "the revive hears the result once";
    EXPECT_TRUE(heard[0].IsShown());
    EXPECT_TRUE(heard[0].finished);
    EXPECT_EQ(handler->m_videoResult, VideoResult{}) << "collected and reset";
}

}  // namespace

namespace {

// As in a window: the network's thread raises the events whenever it gets to them while frames
// run, so the adapter's handlers and the frame loop's polling really overlap (the suite is run
// under ThreadSanitizer by scripts/tsan-ads).
TEST(RealAdapterFreeRunningTest, AWatchedVideoReachesTheCallbackOnceThroughTheFrameLoop) {
    TestWorld world{VINTREL_ASSETS};
    ads::AdNetworkSettings settings;
    settings.lockstep = false;
    settings.show_seconds = {0, 0.5, 0.5, 0.5};
    ads::AdNetwork& net = ads::AdNetwork::Install(*world, settings);
    VaskAdsHandler* handler = Vask::Singleton<VaskAdsHandler>::Instance();
    auto& manager = world->CreateObject("GameManager").AddComponent<Vask::VaskGameManager>();
    for (int frame = 0; frame < 600 && !handler->IsRewardBasedVideoLoaded(); ++frame) {
        world.Step();
        if (frame % 10 == 9) net.WaitForPendingEvents();
    }
    ASSERT_TRUE(handler->IsRewardBasedVideoLoaded());

    std::vector<bool> heard;
    ASSERT_TRUE(manager.ShowVideoAds(0, -1, [&](VideoResult result) { heard.push_back(result.IsShown()); }));
    for (int frame = 0; frame < 1200 && manager.IsShowingAds(); ++frame) {
        world.Step();
        if (frame % 10 == 9) net.WaitForPendingEvents();
    }
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(manager.IsShowingAds());
}

}  // namespace
