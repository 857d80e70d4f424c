#include <gtest/gtest.h>

#include <optional>

#include "src/ads/DPGameManager.h"
#include "src/ads/VaskAdsHandler.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/support/TestWorld.h"

namespace {

using vintrel::test::TestAdsEntity;
using vintrel::test::TestWorld;

/// Frames of 1/32 s: sums of them are exact, so the 0.1 s delay ends on a known frame (the
/// fifth frame that sees the video finished: 4 × 1/32 = 0.125 ≥ 0.1 > 3 × 1/32).
constexpr float FRAME = 1.0f / 32.0f;

/// The game's manager in the scene, the handler with one test network holding a video.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = Vask::Singleton<VaskAdsHandler>::Instance();
        ASSERT_NE(ads, nullptr);
        net = TestAdsEntity::AddTo(*ads);
        net->videoLoaded = true;
        manager = &world->CreateObject("GameManager").AddComponent<DPGameManager>();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(FRAME);
    }

    bool Request() {
        return manager->ShowVideoAds(DPGameManager::VideoPlace::Revive, -1, [this](VideoResult heard) {
            ++calls;
            result = heard.IsShown();
        });
    }

    TestWorld world;
    VaskAdsHandler* ads = nullptr;
    std::shared_ptr<TestAdsEntity> net;
    DPGameManager* manager = nullptr;
    int calls = 0;
    std::optional<bool> result;
};

TEST_F(GameManagerTest, StaticInstancesFollowTheManager) {
    EXPECT_EQ(DPGameManager::I, manager);
    EXPECT_EQ(Vask::VaskGameManager::I, manager);
    world->DestroyImmediate(manager->GetObject());
    EXPECT_EQ(DPGameManager::I, nullptr);
    EXPECT_EQ(Vask::VaskGameManager::I, nullptr);
}

TEST_F(GameManagerTest, ResultArrivesAFifthOfADelayAfterTheFinish) {
    ASSERT_TRUE(Request());
    EXPECT_TRUE(manager->IsShowingAds());
    EXPECT_EQ(net->videosShown, 1);
    EXPECT_EQ(manager->m_videoAdsPosition, DPGameManager::VideoPlace::Revive);
    Frames(3);  // not finished: nothing counts
    EXPECT_EQ(manager->m_timeSinceFinished, 0.0f);

    net->Close();
    net->Reward();
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(manager->m_waittingForVideo);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, true);
    EXPECT_FALSE(manager->m_waittingForVideo);
    EXPECT_EQ(manager->m_videoAdsPosition, -1);
}

TEST_F(GameManagerTest, RewardJustAfterTheCloseStillCounts) {
    ASSERT_TRUE(Request());
    net->Close();
    Frames(2);  // 0.0625 s counted
    net->Reward();
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, true);
}

TEST_F(GameManagerTest, CloseWithoutRewardIsAFailureAndALateRewardChangesNothing) {
    ASSERT_TRUE(Request());
    net->Close();
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, false);
    net->Reward();
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, false);
}

TEST_F(GameManagerTest, DeliveringResetsFlagsRequestsAVideoAndRestartsTheInterstitialTimer) {
    ASSERT_TRUE(Request());
    world->Step(40.0f);
    net->Close();
    const int requests = net->videoRequests;
    Frames(5);
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(ads->m_showingVideoAdd);
    EXPECT_EQ(ads->m_videoResult.status, VIDEO_AD_STATUS::INVALID);
    EXPECT_EQ(net->videoRequests, requests + 1);
    EXPECT_EQ(ads->m_lastAdsTime, static_cast<int>(world->GetTime().GameTime()));
}

TEST_F(GameManagerTest, ANewRequestReplacesThePendingCallback) {
    ASSERT_TRUE(Request());
    net->videoLoaded = true;
    int first_calls = 0;
    manager->ShowVideoAds(DPGameManager::VideoPlace::Revive, -1, [&](VideoResult) { ++first_calls; });
    // The first request's callback was the fixture's; only the newest one hears the result.
    net->Reward();
    net->Close();
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(first_calls, 1);
}

TEST_F(GameManagerTest, NoVideoLoadedRefusesAndNeverCallsBack) {
    net->videoLoaded = false;
    EXPECT_FALSE(Request());
    EXPECT_FALSE(manager->IsShowingAds());
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(net->videosShown, 0);
}

TEST_F(GameManagerTest, WaitLastsUntilTheVideoReportsFinished) {
    net->refuseVideo = true;  // loaded, but the network does not show it
    ASSERT_TRUE(Request());
    Frames(20);
    EXPECT_TRUE(manager->IsShowingAds());
    EXPECT_EQ(calls, 0);
}

}  // namespace
