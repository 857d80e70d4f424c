#include <memory>

#include "engine/sdk/ads/AppOpenAd.h"
#include "engine/sdk/ads/BannerView.h"
#include "tests/engine/sdk/ads/AdFixture.h"

namespace ads_test {
namespace {

class AdLoadTest : public AdFixture {};

TEST_F(AdLoadTest, AnswersOnceWhenTheLatencyHasPassedOnTheFrameClock) {
    RewardedAd ad(*network, "rewarded-unit");
    EventLog log;
    Listen(ad, log);
    ad.LoadAd(AdRequest{});
    Step(29);  // 0.483 s of the 0.5 s latency
    EXPECT_TRUE(log.Events().empty());
    EXPECT_FALSE(ad.IsLoaded());
    Step(2);
    EXPECT_EQ(log.Events(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad.IsLoaded());
    Step(60);
    EXPECT_EQ(log.Events().size(), 1u);
    EXPECT_EQ(Traced(AdFormat::Rewarded), (std::vector<std::string>{"request", "loaded"}));
}

TEST_F(AdLoadTest, LoadingAgainWhilePendingStartsOverAndAnswersOnce) {
    InterstitialAd ad(*network, "interstitial-unit");
    EventLog log;
    Listen(ad, log);
    ad.LoadAd(AdRequest{});
    Step(20);
    ad.LoadAd(AdRequest{});
    Step(15);  // the first load's answer would have come by now
    EXPECT_TRUE(log.Events().empty());
    Step(20);
    EXPECT_EQ(log.Events(), std::vector<std::string>{"loaded"});
}

TEST_F(AdLoadTest, EmptyUnitFailsWithItsReason) {
    RewardedAd ad(*network, "");
    EventLog log;
    Listen(ad, log);
    ad.LoadAd(AdRequest{});
    Step();
    EXPECT_EQ(log.Events(), std::vector<std::string>{"failed_to_load: Ad unit id is empty"});
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(AdLoadTest, DestroyedAdvertHearsNothingMore) {
    auto ad = std::make_unique<RewardedAd>(*network, "rewarded-unit");
    EventLog log;
    Listen(*ad, log);
    ad->LoadAd(AdRequest{});
    Step(10);
    ad.reset();
    Step(60);
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(Traced(AdFormat::Rewarded), std::vector<std::string>{"request"});
}

TEST_F(AdLoadTest, AdvertOfAReplacedNetworkDoesNothing) {
    RewardedAd ad(*network, "rewarded-unit");
    LoadNow(ad);
    network = &AdNetwork::Install(*world, DefaultSettings());
    ad.Show();
    Step(30);
    EXPECT_FALSE(network->IsOverlayShowing());
}

// Fill per format: an unfilled format fails with "No fill" and leaves the others filled.
struct FillCase {
    AdFormat unfilled;
};

class AdFillTest : public AdFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdFillTest, UnfilledFormatFailsAndTheOthersLoad) {
    const AdFormat unfilled = GetParam().unfilled;
    network->SetFillRate(unfilled, 0.0);

    std::vector<std::pair<AdFormat, std::string>> answers;
    std::mutex mutex;
    auto answer = [&](AdFormat format, std::string what) {
        std::lock_guard lock(mutex);
        answers.emplace_back(format, std::move(what));
    };
    BannerView banner(*network, "banner-unit", AdSize::Standard(), BannerPosition::Bottom);
    InterstitialAd interstitial(*network, "interstitial-unit");
    RewardedAd rewarded(*network, "rewarded-unit");
    banner.OnLoaded().Subscribe([&] { answer(AdFormat::Banner, "loaded"); });
    banner.OnFailedToLoad().Subscribe([&](const AdError& e) { answer(AdFormat::Banner, e.message); });
    interstitial.OnLoaded().Subscribe([&] { answer(AdFormat::Interstitial, "loaded"); });
    interstitial.OnFailedToLoad().Subscribe([&](const AdError& e) { answer(AdFormat::Interstitial, e.message); });
    rewarded.OnLoaded().Subscribe([&] { answer(AdFormat::Rewarded, "loaded"); });
    rewarded.OnFailedToLoad().Subscribe([&](const AdError& e) { answer(AdFormat::Rewarded, e.message); });
    banner.LoadAd(AdRequest{});
    interstitial.LoadAd(AdRequest{});
    rewarded.LoadAd(AdRequest{});
    AppOpenAd::Load(*network, "app-open-unit", AdOrientation::Portrait, AdRequest{},
                    [&](std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                        answer(AdFormat::AppOpen, ad ? "loaded" : error->message);
                    });
    StepSeconds(0.6);

    ASSERT_EQ(answers.size(), 4u);
    for (const auto& [format, what] : answers) {
        EXPECT_EQ(what, format == unfilled ? "No fill" : "loaded") << FormatName(format);
        EXPECT_EQ(Traced(format).back(), format == unfilled ? "failed_to_load" : "loaded") << FormatName(format);
    }
}

INSTANTIATE_TEST_SUITE_P(AdEachFormat, AdFillTest,
                         ::testing::Values(FillCase{AdFormat::Banner}, FillCase{AdFormat::Interstitial},
                                           FillCase{AdFormat::Rewarded}, FillCase{AdFormat::AppOpen}),
                         [](const auto& info) { return std::string(FormatName(info.param.unfilled)); });

// Half filled: the same seed gives the same fills, and both outcomes happen.
std::vector<bool> FillsWithSeed(std::uint64_t seed) {
    vintrel::test::TestWorld world;
    AdNetworkSettings settings;
    settings.seed = seed;
    settings.fill_rate[static_cast<int>(AdFormat::Interstitial)] = 0.5;
    AdNetwork& network = AdNetwork::Install(*world, settings);
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 24; ++i) {
        ads.push_back(std::make_unique<InterstitialAd>(network, "interstitial-unit"));
        ads.back()->LoadAd(AdRequest{});
    }
    for (int i = 0; i < 40; ++i) world.Step();
    network.WaitForPendingEvents();
    std::vector<bool> fills;
    for (const auto& ad : ads) fills.push_back(ad->IsLoaded());
    return fills;
}

TEST(AdFillSeedTest, SameSeedSameFills) {
    const std::vector<bool> first = FillsWithSeed(7);
    EXPECT_EQ(FillsWithSeed(7), first);
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
    EXPECT_NE(FillsWithSeed(8), first);
}

}  // namespace
}  // namespace ads_test
