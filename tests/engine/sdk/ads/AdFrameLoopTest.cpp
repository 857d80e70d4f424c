#include <atomic>

#include "engine/core/Component.h"
#include "tests/engine/sdk/ads/AdFixture.h"

namespace ads_test {
namespace {

class AdFrameLoopTest : public AdFixture {};

// Posts an action from its own update, noting the frame it was posted in.
class PostingComponent : public engine::Component {
public:
    std::vector<std::int64_t> ran;
    std::int64_t posted = -1;

protected:
    void OnUpdate() override {
        if (posted >= 0) return;
        posted = GetWorld().GetTime().FrameCount();
        AdNetwork::Of(GetWorld()).RunOnNextFrame([this] { ran.push_back(GetWorld().GetTime().FrameCount()); });
    }
};

TEST_F(AdFrameLoopTest, ActionPostedBetweenFramesRunsOnceInTheNextFrame) {
    Step(3);
    std::vector<std::int64_t> ran;
    const std::int64_t next = world->GetTime().FrameCount();
    network->RunOnNextFrame([&] { ran.push_back(world->GetTime().FrameCount()); });
    EXPECT_TRUE(ran.empty());
    Step(3);
    EXPECT_EQ(ran, std::vector<std::int64_t>{next});
}

TEST_F(AdFrameLoopTest, ActionPostedDuringAFrameWaitsForTheNext) {
    auto& poster = world->CreateObject("Poster").AddComponent<PostingComponent>();
    Step(3);
    ASSERT_GE(poster.posted, 0);
    EXPECT_EQ(poster.ran, std::vector<std::int64_t>{poster.posted + 1});
}

TEST_F(AdFrameLoopTest, ActionFromAnotherThreadRunsOnTheFrameThread) {
    std::thread::id ran_on;
    std::thread poster([&] { network->RunOnNextFrame([&] { ran_on = std::this_thread::get_id(); }); });
    poster.join();
    Step();
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

// A kept hold posts into its own network only: once that network was replaced it drops actions,
// and the new network's queue never runs them.
TEST_F(AdFrameLoopTest, AKeptQueuePostsUntilItsNetworkIsReplaced) {
    const NextFrameQueue kept = network->GetNextFrameQueue();
    int ran = 0;
    EXPECT_FALSE(kept.Expired());
    EXPECT_TRUE(kept.RunOnNextFrame([&] { ++ran; }));
    Step();
    EXPECT_EQ(ran, 1);

    network = &AdNetwork::Install(*world, DefaultSettings());
    EXPECT_TRUE(kept.Expired());
    EXPECT_FALSE(kept.RunOnNextFrame([&] { ++ran; }));
    Step(2);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(NextFrameQueue().RunOnNextFrame([&] { ++ran; })) << "an empty hold posts nothing";
}

TEST_F(AdFrameLoopTest, InitializationCompletesOnTheFrameLoopAfterItsLatency) {
    int completed = 0;
    std::thread::id completed_on;
    network->Initialize([&](const InitializationStatus& status) {
        completed += status.ready ? 1 : 100;
        completed_on = std::this_thread::get_id();
    });
    Step(14);  // 0.233 s of 0.25 s
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(network->IsInitialized());
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completed_on, std::this_thread::get_id());
    EXPECT_TRUE(network->IsInitialized());

    int later = 0;
    network->Initialize([&](const InitializationStatus&) { ++later; });
    Step();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdFrameLoopTest, ApplicationPauseFeedsTheStateNotifier) {
    std::vector<AppState> states;
    std::vector<std::thread::id> threads;
    network->OnAppStateChanged().Subscribe([&](AppState state) {
        states.push_back(state);
        threads.push_back(std::this_thread::get_id());
    });
    Step();
    // Focus lost and minimised both pause: the second says nothing new.
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(true);
    Step();
    world->SetApplicationPaused(false);
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_EQ(states,
              (std::vector<AppState>{AppState::Background, AppState::Foreground, AppState::Background, AppState::Foreground}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(4, std::this_thread::get_id()));
}

}  // namespace
}  // namespace ads_test
