#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/sdk/ads/AdNetwork.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/ads/VaskShowAdPopUp.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/support/TestWorld.h"

namespace {

using vintrel::test::TestAdsEntity;
using vintrel::test::TestWorld;

/// The shipped popup template over the orchestrator with a test network holding an
/// interstitial (the world's own network never fills, so only the test network serves).
/// Frames of 1/20 s: the countdown's thirds (0.3 s) fall on whole frames.
class ShowAdPopUpTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.05f;

    void SetUp() override {
        engine::ads::AdNetworkSettings empty;
        empty.fill_rate = {0.0, 0.0, 0.0, 0.0};
        engine::ads::AdNetwork::Install(*world, empty);
        ads = Vask::Singleton<VaskAdsHandler>::Instance();
        ASSERT_NE(ads, nullptr);
        net = TestAdsEntity::AddTo(*ads);
        net->interstitialLoaded = true;
        Frames(1);
        popup = VaskShowAdPopUp::I();
        ASSERT_NE(popup, nullptr) << "the orchestrator builds it at set-up";
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(FRAME);
    }
    /// Game seconds since the timer was last reset, well past both thresholds.
    void TimerAllows() { ads->m_lastAdsTime = static_cast<int>(world->GetTime().GameTime()) - 1000; }
    std::string Count() const { return popup->m_countText->GetText(); }
    bool Open() const { return popup->GetObject().IsActiveSelf() && popup->IsEnabled(); }

    TestWorld world{VINTREL_ASSETS};
    VaskAdsHandler* ads = nullptr;
    std::shared_ptr<TestAdsEntity> net;
    VaskShowAdPopUp* popup = nullptr;
};

TEST_F(ShowAdPopUpTest, TemplateGivesAHiddenPopupKeptAcrossScenes) {
    EXPECT_FALSE(popup->GetObject().IsActiveSelf());
    ASSERT_TRUE(popup->m_holder && popup->m_showAdsText && popup->m_countText && popup->m_darkBG);
    EXPECT_GT(popup->m_darkCol[3], 0.5f) << "the authored dim colour is remembered";
    EXPECT_EQ(VaskShowAdPopUp::I(), popup) << "one popup";
}

TEST_F(ShowAdPopUpTest, CountsDownThenAsksForTheAdvertAndClosesOnceItIsUp) {
    TimerAllows();
    ASSERT_TRUE(VaskShowAdPopUp::ShowAd("", false));
    EXPECT_EQ(popup->m_showAdsText->GetText(), "Showing Ads!");
    EXPECT_TRUE(popup->m_holder->IsActiveSelf());
    struct Sample {
        int frame;  // page time is frame × 0.05 s, counted before the text is read
        const char* count;
        int shown;
    };
    // Sampled clear of the 0.3 s steps and of 1.25 s, where float sums may fall either way.
    const Sample samples[] = {
        {1, "3", 0},
        {5, "3", 0},
        {7, "2", 0},
        {11, "2", 0},
        {13, "1", 0},
        {17, "1", 0},
        {19, "Thank you SOOOO much.", 0},
        {24, "Thank you SOOOO much.", 0},
        {26, "Thank you SOOOO much.", 1},
    };
    int frame = 0;
    for (const Sample& sample : samples) {
        Frames(sample.frame - frame);
        frame = sample.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(Count(), sample.count);
        EXPECT_EQ(net->interstitialsShown, sample.shown);
    }
    EXPECT_TRUE(popup->m_adShown);

    // Up while the network has not reported it opened; then closed with the next thank-you,
    // the timer restarted and new interstitials asked for.
    net->interstitialShowing = true;
    Frames(10);
    EXPECT_TRUE(Open());
    const int requests = net->interstitialRequests;
    net->interstitialShowing = false;
    Frames(1);
    EXPECT_FALSE(popup->GetObject().IsActiveSelf());
    EXPECT_EQ(Count(), "We appreciate the support.");
    EXPECT_EQ(ads->m_lastAdsTime, static_cast<int>(world->GetTime().GameTime()));
    EXPECT_EQ(net->interstitialRequests, requests + 1);

    // The next popup goes on with the third text.
    net->interstitialLoaded = true;
    TimerAllows();
    ASSERT_TRUE(VaskShowAdPopUp::ShowAd("", false));
    Frames(19);
    EXPECT_EQ(Count(), "Have a nice day.");
}

TEST_F(ShowAdPopUpTest, ClosesAtTheLatestThreeSecondsAfterTheShow) {
    TimerAllows();
    ASSERT_TRUE(VaskShowAdPopUp::ShowAd("", false));
    net->interstitialShowing = true;  // the network never reports it opened
    Frames(26);
    ASSERT_TRUE(popup->m_adShown);
    Frames(50);
    EXPECT_TRUE(Open()) << "2.5 s after the show";
    Frames(12);
    EXPECT_FALSE(Open()) << "3.1 s after the show";
}

TEST_F(ShowAdPopUpTest, ForcedPopupSkipsTheTimerAndShowsTheAdvertInItsFirstFrame) {
    ads->ResetTimer(0);  // cool-down
    EXPECT_FALSE(VaskShowAdPopUp::ShowAd("", false));
    EXPECT_FALSE(popup->GetObject().IsActiveSelf()) << "refused: nothing shown";
    ASSERT_TRUE(VaskShowAdPopUp::ShowAd("", true));
    EXPECT_FALSE(popup->m_holder->IsActiveSelf());
    EXPECT_FLOAT_EQ(popup->m_darkBG->GetColor()[3], VaskShowAdPopUp::FORCED_ALPHA);
    Frames(1);
    EXPECT_EQ(net->interstitialsShown, 1);
    Frames(1);  // not on screen (never marked showing): closes with the first thank-you
    EXPECT_FALSE(Open());
    EXPECT_EQ(popup->m_thankCount, 1) << "a forced popup advances the texts only when closing";

    // The dim colour comes back for a popup that counts down.
    net->interstitialLoaded = true;
    TimerAllows();
    ASSERT_TRUE(VaskShowAdPopUp::ShowAd("", false));
    EXPECT_FLOAT_EQ(popup->m_darkBG->GetColor()[3], popup->m_darkCol[3]);
}

TEST_F(ShowAdPopUpTest, RefusesWithoutALoadedInterstitialOrInTheNoAdsState) {
    TimerAllows();
    net->interstitialLoaded = false;
    EXPECT_FALSE(VaskShowAdPopUp::ShowAd("", true));
    net->interstitialLoaded = true;
    ads->m_noadsActived = true;
    EXPECT_FALSE(VaskShowAdPopUp::ShowAd("", true));
    EXPECT_FALSE(popup->GetObject().IsActiveSelf());
}

TEST_F(ShowAdPopUpTest, NothingShownClosesThePopupAtOnce) {
    TimerAllows();
    ASSERT_TRUE(VaskShowAdPopUp::ShowAd("", true));
    net->interstitialLoaded = false;  // gone before the popup asks for it
    Frames(1);
    EXPECT_FALSE(popup->m_adShown);
    EXPECT_FALSE(Open());
    EXPECT_EQ(popup->m_thankCount, 0);
}

}  // namespace
