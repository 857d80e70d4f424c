#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/AppOpenAd.h"
#include "engine/sdk/ads/BannerView.h"
#include "engine/sdk/ads/RewardedAd.h"
#include "src/ads/AdStatus.h"
#include "src/ads/GGInterstitialAd.h"
#include "src/ads/VaskAdsEntity.h"
#include "src/ads/VideoResult.h"

/// The advert network adapter: starts the world's advert network (engine::ads::AdNetwork),
/// loads and shows the banner, three interstitial slots, a rewarded video and an app-open
/// advert with the unit ids of VaskGoogleMobileAdsIDSettings, records each format's status from
/// the network's events and reports rewarded-video events through m_OnVideoResult.
///
/// Threads: every operation runs on the frame loop. Banner, interstitial and rewarded event
/// handlers run on the network's thread and only write the atomic statuses; everything else an
/// event brings (its log line, the interstitial timer reset, the rewarded video's result) moves
/// onto the frame loop through the network's next-frame queue, so m_OnVideoResult is called
/// there. App-open handlers write the showing flag and the advert under a lock and move the rest
/// onto the frame loop.
///
/// One adapter per world (the process for the game), created on the first Instance() call and
/// bound to the world's network of that moment.
class VaskGoogleAdsHandler : public VaskAdsEntity, public std::enable_shared_from_this<VaskGoogleAdsHandler> {
public:
    using OnVideoResult = std::function<void(VideoResult report)>;

    /// Number of interstitial slots; only the first has a unit id.
    static constexpr int INTERSTITIAL_SLOTS = 3;
    /// Rewarded unit id that means "no rewarded videos".
    static constexpr std::string_view UNUSED_ID = "unused";
    /// Test devices of the request configuration.
    static constexpr std::string_view SIMULATOR_DEVICE = "SIMULATOR";
    static constexpr std::string_view TEST_DEVICE_ID = "VINTREL-TEST-DEVICE";

    /// Receives rewarded-video events on the frame loop; set by the orchestrator before any
    /// video is requested.
    OnVideoResult m_OnVideoResult;
    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::array<std::unique_ptr<GGInterstitialAd>, INTERSTITIAL_SLOTS> m_interstitials;
    /// The rewarded video being loaded or ready; cleared when it is shown.
    std::unique_ptr<engine::ads::RewardedAd> m_rewardedAd;
    /// An app-open advert is on screen.
    std::atomic<bool> m_isShowingAppOpenAd = false;
    /// Not used.
    float deltaTime = 0.0f;
    std::atomic<AdStatus> m_bannerStatus = AdStatus::Invalid;
    /// Not used: each slot keeps its own status.
    std::atomic<AdStatus> m_interstitialStatus = AdStatus::Invalid;
    std::atomic<AdStatus> m_videoStatus = AdStatus::Invalid;
    /// Not used.
    std::atomic<AdStatus> m_nativeStatus = AdStatus::Invalid;
    std::atomic<AdStatus> m_appOpenStatus = AdStatus::Invalid;
    /// Rewarded videos are off (for every adapter of the world); false without a world.
    static bool NoVideo();
    static void SetNoVideo(bool noVideo);
    /// Banner off. Nothing sets it.
    bool m_noBanner = false;
    /// Interstitials off. Nothing sets it.
    bool m_noInterstitial = false;
    /// Rewarded videos off; set when the rewarded unit id is missing.
    bool m_noVideoAds = false;
    /// The banner has been shown and not hidden since.
    bool m_isBannerShowing = false;

    /// Not used.
    static void OutputMessage(std::string_view message) { (void)message; }

    /// A new adapter bound to `network`, which it starts; loading begins when the network
    /// reports itself ready.
    static std::shared_ptr<VaskGoogleAdsHandler> Create(engine::ads::AdNetwork& network);
    /// Silences every advert before the statuses they write go away.
    ~VaskGoogleAdsHandler() override;

    /// The world's adapter, created (and the network started) on first use; nullptr without a world.
    static std::shared_ptr<VaskGoogleAdsHandler> Instance();

    void RequestInterstitial() override;
    bool IsInterstitialLoaded() override;
    bool ShowInterstitial(bool bRequestNew) override;
    bool IsInterstitialShowing() override;
    bool RequestRewardBasedVideo() override;
    bool ShowRewardBasedVideo(bool bRequestNew) override;
    bool IsRewardedVideoLoaded() override;
    bool RequestAndLoadAppOpenAd() override;
    bool ShowAppOpenAd() override;
    bool ShowBanner() override;
    void HideBanner() override;
    void Start() override {}
    void OnUpdate() override {}
    void OnApplicationPause(bool isPaused) override { (void)isPaused; }

    void RequestBanner();
    /// No caller.
    void DestroyBanner();
    static engine::ads::AdRequest CreateAdRequest() { return {}; }
    /// Every repeated request is guarded by this: not while one is pending.
    static bool ShouldGetNewAd(AdStatus nStatus) { return nStatus != AdStatus::Requesting; }

    /// The network new adverts are made on (frame loop): the one bound at creation, or the
    /// world's current one once that was replaced.
    engine::ads::AdNetwork& Network();

    /// The app-open advert loaded and not yet dismissed, or none.
    bool HasAppOpenAd() const;

    /// A log line written on the frame loop's next frame; any thread.
    void LogOnFrame(std::string text);
    /// Runs `action` on this adapter on the frame loop's next frame, unless the adapter is gone
    /// by then; any thread.
    void OnNextFrame(std::function<void(VaskGoogleAdsHandler&)> action);

    // The network's events (see the class comment for their threads).
    void HandleInitCompleteAction(const engine::ads::InitializationStatus& status);
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const engine::ads::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const engine::ads::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const engine::ads::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const engine::ads::Reward& reward);
    // Declared for the adapter's own status; never subscribed.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const engine::ads::AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();

private:
    explicit VaskGoogleAdsHandler(engine::ads::AdNetwork& network);
    void InitAd();
    /// Logs `text` and reports `report` to m_OnVideoResult on the frame loop's next frame; any thread.
    void ReportVideoResult(std::string text, VideoResult report);
    void SubscribeAppOpenEvents(engine::ads::AppOpenAd& ad);
    void OnAppOpenLoaded(std::unique_ptr<engine::ads::AppOpenAd> ad, const std::optional<engine::ads::AdError>& error);
    /// Destroys the app-open advert and forgets it (frame loop).
    void ClearAppOpenAd();

    engine::Log& Log() const;

    engine::World& m_world;
    engine::ads::AdNetwork* m_network;
    /// The network's next-frame queue, which the network's thread can still reach while the
    /// network object itself is being replaced or destroyed.
    engine::ads::NextFrameQueue m_frameQueue;
    /// Written by the network's thread when an app-open advert arrives.
    mutable std::mutex m_appOpenLock;
    std::unique_ptr<engine::ads::AppOpenAd> m_appOpenAd;
    /// The rewarded video on screen: kept so that its reward and close still reach us after
    /// m_rewardedAd was cleared for the next request.
    std::unique_ptr<engine::ads::RewardedAd> m_shownRewardedAd;
};
