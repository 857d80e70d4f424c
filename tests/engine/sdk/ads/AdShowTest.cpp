#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/sdk/ads/AppOpenAd.h"
#include "engine/ui/UiLocator.h"
#include "tests/engine/sdk/ads/AdFixture.h"

namespace ads_test {
namespace {

// How one shown rewarded advert reports, by viewer and report order.
struct ShowCase {
    const char* name;
    ViewerMode viewer;
    ReportOrder order;
    std::vector<std::string> events;  // after "loaded"
};

class AdRewardedShowTest : public AdFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdRewardedShowTest, ReportsInTheViewersOrder) {
    const ShowCase& c = GetParam();
    network->SetViewerMode(c.viewer);
    network->SetReportOrder(c.order);
    RewardedAd ad(*network, "rewarded-unit");
    EventLog log;
    Listen(ad, log);
    LoadNow(ad);
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());  // a shown advert is used up at once
    StepSeconds(12);              // past the 10 s countdown and the late report

    std::vector<std::string> expected{"loaded"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(log.Events(), expected);
    EXPECT_FALSE(network->IsOverlayShowing());
    // The trace says the same, as the frame loop picked the events up.
    std::vector<std::string> traced = Traced(AdFormat::Rewarded);
    std::erase_if(traced, [](const std::string& e) { return e == "impression" || e == "paid"; });
    std::vector<std::string> expected_trace{"request", "loaded", "show"};
    for (const std::string& e : c.events) expected_trace.push_back(e.substr(0, e.find_first_of(": ")));
    EXPECT_EQ(traced, expected_trace);
}

INSTANTIATE_TEST_SUITE_P(
    AdViewers, AdRewardedShowTest,
    ::testing::Values(
        ShowCase{"Watched", ViewerMode::Watch, ReportOrder::RewardClose, {"opened", "reward Reward", "closed"}},
        ShowCase{"ClosedEarly", ViewerMode::Close, ReportOrder::RewardClose, {"opened", "closed"}},
        ShowCase{"ClosedEarlyTwice", ViewerMode::Close, ReportOrder::Twice, {"opened", "closed"}},
        ShowCase{
            "FailedToShow", ViewerMode::Fail, ReportOrder::RewardClose, {"failed_to_show: The viewer could not play the advert"}},
        ShowCase{"CloseBeforeReward", ViewerMode::Watch, ReportOrder::CloseReward, {"opened", "closed", "reward Reward"}},
        ShowCase{
            "Twice", ViewerMode::Watch, ReportOrder::Twice, {"opened", "reward Reward", "closed", "reward Reward", "closed"}},
        ShowCase{"Late", ViewerMode::Watch, ReportOrder::Late, {"opened", "closed", "reward Reward"}}),
    [](const auto& info) { return std::string(info.param.name); });

class AdShowTest : public AdFixture {};

TEST_F(AdShowTest, RewardComesWhenTheCountdownEndsNotBefore) {
    network->SetViewerMode(ViewerMode::Manual);
    RewardedAd ad(*network, "rewarded-unit");
    EventLog log;
    Listen(ad, log);
    LoadNow(ad);
    ad.Show();
    StepSeconds(9.9);
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opened"}));
    StepSeconds(0.2);
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opened", "reward Reward"}));
    EXPECT_TRUE(network->IsOverlayShowing());  // manual: waits for the close button
}

TEST_F(AdShowTest, LateRewardComesAfterTheDelayOnTheFrameClock) {
    network->SetReportOrder(ReportOrder::Late);
    RewardedAd ad(*network, "rewarded-unit");
    LoadNow(ad);
    ad.Show();
    StepSeconds(12);
    const std::int64_t closed = TracedFrame(AdFormat::Rewarded, "closed");
    const std::int64_t reward = TracedFrame(AdFormat::Rewarded, "reward");
    ASSERT_GE(closed, 0);
    EXPECT_GE(reward - closed, 29);  // 0.5 s at 60 frames a second
}

// The close button, tapped before or after the end of the countdown.
struct TapCase {
    double after_seconds;
    bool rewarded;
};

class AdCloseButtonTest : public AdFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(AdCloseButtonTest, TapClosesAndRewardsOnlyAWatchedVideo) {
    network->SetViewerMode(ViewerMode::Manual);
    RewardedAd ad(*network, "rewarded-unit");
    EventLog log;
    Listen(ad, log);
    LoadNow(ad);
    ad.Show();
    StepSeconds(GetParam().after_seconds);
    const auto button = engine::UiLocator::ScreenCentreOf(*world, "AdCloseButton");
    ASSERT_TRUE(button.has_value());
    world.Press(*button);
    Step();
    world.Release();
    Step(2);

    EXPECT_FALSE(network->IsOverlayShowing());
    const auto events = log.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward Reward"), GetParam().rewarded ? 1 : 0);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(engine::UiLocator::ScreenCentreOf(*world, "AdCloseButton").has_value());
}

INSTANTIATE_TEST_SUITE_P(AdTaps, AdCloseButtonTest, ::testing::Values(TapCase{1.0, false}, TapCase{10.5, true}));

TEST_F(AdShowTest, ShowingWhatCannotBeShownFailsWithTheReason) {
    InterstitialAd unloaded(*network, "interstitial-unit");
    InterstitialAd first(*network, "interstitial-unit");
    InterstitialAd second(*network, "interstitial-unit");
    EventLog unloaded_log, first_log, second_log;
    Listen(unloaded, unloaded_log);
    Listen(first, first_log);
    Listen(second, second_log);
    first.LoadAd(AdRequest{});
    second.LoadAd(AdRequest{});
    StepSeconds(0.6);

    unloaded.Show();
    first.Show();
    second.Show();  // the first is on screen
    Step();
    EXPECT_EQ(unloaded_log.Events(), std::vector<std::string>{"failed_to_show: The advert is not loaded"});
    EXPECT_EQ(second_log.Events(), (std::vector<std::string>{"loaded", "failed_to_show: Another advert is on screen"}));
    StepSeconds(6);
    first.Show();  // once only
    Step();
    EXPECT_EQ(first_log.Events(),
              (std::vector<std::string>{"loaded", "opened", "closed", "failed_to_show: The advert was shown already"}));
}

TEST_F(AdShowTest, AppOpenAdvertIsPresentedAndDismissed) {
    std::shared_ptr<AppOpenAd> ad;
    std::mutex mutex;
    AppOpenAd::Load(*network, "app-open-unit", AdOrientation::Portrait, AdRequest{},
                    [&](std::unique_ptr<AppOpenAd> loaded, std::optional<AdError>) {
                        std::lock_guard lock(mutex);
                        ad = std::move(loaded);
                    });
    StepSeconds(0.6);
    std::lock_guard lock(mutex);
    ASSERT_TRUE(ad);
    EventLog log;
    ad->OnPresented().Subscribe([&] { log.Add("presented"); });
    ad->OnImpression().Subscribe([&] { log.Add("impression"); });
    ad->OnPaid().Subscribe([&](const AdValue& v) { log.Add("paid " + v.currency_code); });
    ad->OnDismissed().Subscribe([&] { log.Add("dismissed"); });
    ad->Show();
    StepSeconds(3.5);
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"presented", "impression", "paid USD", "dismissed"}));
}

// Time scale and audio pause while an overlay is up, and exactly what they were afterwards.
struct PauseCase {
    float time_scale;
    bool audio_paused;
};

class AdOverlayPauseTest : public AdFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AdOverlayPauseTest, GameStandsStillAndComesBackAsItWas) {
    const PauseCase& c = GetParam();
    engine::AudioDevice& audio = engine::AudioDevice::Of(*world);
    world->GetTime().SetTimeScale(c.time_scale);
    audio.SetPaused(c.audio_paused);
    InterstitialAd ad(*network, "interstitial-unit");
    LoadNow(ad);
    ad.Show();
    Step();
    const double game_time = world->GetTime().GameTime();
    EXPECT_EQ(world->GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(audio.IsPaused());
    StepSeconds(2);
    EXPECT_EQ(world->GetTime().GameTime(), game_time);

    StepSeconds(4);
    ASSERT_FALSE(network->IsOverlayShowing());
    EXPECT_EQ(world->GetTime().TimeScale(), c.time_scale);
    EXPECT_EQ(audio.IsPaused(), c.audio_paused);
}

INSTANTIATE_TEST_SUITE_P(AdPauseBefore, AdOverlayPauseTest,
                         ::testing::Values(PauseCase{1.0f, false}, PauseCase{0.5f, true}, PauseCase{2.0f, false}));

}  // namespace
}  // namespace ads_test
