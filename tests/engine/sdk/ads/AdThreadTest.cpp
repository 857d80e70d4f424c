#include <atomic>

#include "tests/engine/sdk/ads/AdFixture.h"

namespace ads_test {
namespace {

// Events land whenever the network's thread gets to them, as in a windowed run.
class AdThreadTest : public AdFixture {
protected:
    static AdNetworkSettings FreeRunning() {
        AdNetworkSettings settings = DefaultSettings();
        settings.lockstep = false;
        settings.show_seconds = {0, 0.5, 0.5, 0.5};
        return settings;
    }
    AdThreadTest() : AdFixture(FreeRunning()) {}
};

TEST_F(AdThreadTest, EventsArriveOnTheNetworksThreadNotTheFrameLoops) {
    RewardedAd ad(*network, "rewarded-unit");
    EventLog log;
    Listen(ad, log);
    LoadNow(ad);
    ad.Show();
    StepSeconds(1);

    EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opened", "reward Reward", "closed"}));
    for (const std::thread::id id : log.Threads()) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, network->GetEventThreadId());
    }
}

// The caller's rule: handlers set flags, the frame loop polls them. Many adverts at once keep
// the network's thread busy while frames run, so a handler touching frame-loop state unguarded
// would show under ThreadSanitizer.
TEST_F(AdThreadTest, FrameLoopPollsFlagsSetFromTheNetworksThread) {
    constexpr int ADS = 16;
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    std::array<std::atomic<int>, ADS> status{};
    for (int i = 0; i < ADS; ++i) {
        ads.push_back(std::make_unique<InterstitialAd>(*network, "interstitial-unit"));
        ads[i]->OnLoaded().Subscribe([&status, i] { status[i] = 1; });
        ads[i]->OnClosed().Subscribe([&status, i] { status[i] = 2; });
        ads[i]->LoadAd(AdRequest{});
    }
    int shown = 0;
    for (int frame = 0; frame < 60 * 60 && shown < ADS; ++frame) {
        world.Step();
        // A fast loop may outrun the thread; catching up now and then keeps it going.
        if (frame % 10 == 9) network->WaitForPendingEvents();
        // Poll: show the next loaded one once the screen is free.
        if (!network->IsOverlayShowing() && status[shown] >= 1 && (shown == 0 || status[shown - 1] == 2)) ads[shown++]->Show();
    }
    Step(60);
    EXPECT_EQ(shown, ADS);
    for (int i = 0; i < ADS; ++i) EXPECT_EQ(status[i], 2) << i;
}

}  // namespace
}  // namespace ads_test
