#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/sdk/ads/AdTypes.h"
#include "src/ads/VaskAdsEntity.h"
#include "src/ads/VideoResult.h"
#include "src/app/Singleton.h"

/// The one place through which the game asks for adverts: banner, interstitials (allowed by a
/// timer in whole seconds of scaled game time against two stored thresholds), the rewarded
/// video being shown and its result, and the no-ads state. Reached through
/// Vask::Singleton<VaskAdsHandler>::Instance().
///
/// It owns the current rewarded video's result (m_videoResult): adapters report to it on the
/// frame loop, the game manager polls it there.
///
/// The adapters in m_adsList are asked in list order. With no adapter every request and show
/// does nothing and every "loaded" query answers false.
class VaskAdsHandler : public Vask::Singleton<VaskAdsHandler> {
public:
    /// How an adapter reports rewarded-video events, on the frame loop: the reward was earned
    /// (VideoResult::Rewarded()), the video was closed or failed to show (VideoResult::Ended()).
    using OnVideoResult = std::function<void(VideoResult report)>;

    /// Declared and never used.
    OnVideoResult m_OnVideoResult;
    /// Declared; nothing reads it.
    static constexpr std::string_view FiBAdsCfg_NO_ADS = "ads_no_ads";
    /// Adapter preferred for interstitials.
    static constexpr VaskAdsEntity::Ads SHOW_I_TYPE = VaskAdsEntity::Ads::Google;
    /// Adapter preferred for rewarded videos.
    static constexpr VaskAdsEntity::Ads SHOW_RV_TYPE = VaskAdsEntity::Ads::Google;

    /// Not read.
    bool ShowTestUI = false;
    /// Banners are off: show requests are ignored.
    bool NoBanner = false;
    /// Rewarded videos are off: requests are ignored and no video counts as loaded.
    bool NoVideo = false;
    /// Interstitials are off.
    bool NoInterstitial = false;
    /// One-shot: the next ShowInterstitial call only clears it.
    bool IgnoreInterstitial = false;
    VINTREL_FIELDS(VaskAdsHandler, ShowTestUI, NoBanner, NoVideo, NoInterstitial, IgnoreInterstitial)

    /// A rewarded video was started through this handler and its result is not yet collected.
    bool m_showingVideoAdd = false;
    /// Outcome of the current rewarded video: its status and whether the adapter reported it
    /// closed or failed to show.
    VideoResult m_videoResult;
    bool m_noadsActived = false;
    /// Preferences key of the no-ads state (1 = active).
    static constexpr std::string_view NO_ADS = "VASK_NO_ADS";
    /// The adapters, in the order in which they are asked. Shared with the adapter's own
    /// process-wide instance.
    std::vector<std::shared_ptr<VaskAdsEntity>> m_adsList;
    /// An interstitial has been shown in this run.
    bool m_firstAdShown = false;
    /// The first-play timer reset is still due.
    bool m_isFirstPlay = true;
    /// Reference point of the interstitial timer, in whole seconds of game time.
    int m_lastAdsTime = 0;

    /// One-time set-up; later calls return at once.
    void InitAd();
    /// The first call of a run restarts the interstitial timer.
    void OnFirstPlay();

    void ShowBanner();
    void HideBanner();

    /// Shows an interstitial if the timer allows (or `mustShow`) and one is loaded; true if
    /// shown. With nothing loaded and `bRequestNew`, requests interstitials again.
    bool ShowInterstitial(bool bRequestNew, bool mustShow);
    bool IsInterstitialShowing();
    /// The timer test alone.
    bool ShouldShowInsterstitial();
    /// Restarts the interstitial timer `extraDelay` seconds from now.
    void ResetTimer(int extraDelay);
    void OnShowAd();
    bool IsInterstitialLoaded();
    void RequestInterstitial();

    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();

    /// Starts a ready rewarded video; its result builds up in m_videoResult.
    void ShowRewardBasedVideo(bool bRequestNew);
    bool IsRewardBasedVideoLoaded();
    void RequestRewaredVideo();
    /// The current video's reward was earned.
    bool IsRewaredVideoShown() const;
    /// The current video has been closed or failed to show.
    bool IsRewaredVideoFinished() const;
    void ResetRewardedVideoFlags();
    /// The adapters' rewarded-video report (see OnVideoResult), folded into m_videoResult.
    void OnVaskVideoResult(VideoResult report);
    /// A callback for an adapter, bound to OnVaskVideoResult of this handler (frame loop). Does
    /// nothing once the handler is gone.
    OnVideoResult VideoResultCallback();

    /// Enters the no-ads state and stores it.
    void OnNoAdsActived();
    /// Switches banner, interstitials and rewarded videos off on the installed handler, without
    /// storing anything.
    static void OnDorvaneNoAdsActived();
    /// The stored no-ads state.
    bool BoughtNoAds() const;
    bool IsNoAdsActived() const { return m_noadsActived; }

    static VaskAdsEntity::Ads GetIShow() { return SHOW_I_TYPE; }
    static VaskAdsEntity::Ads GetRewardedVideoShow() { return SHOW_RV_TYPE; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

private:
    bool IsInitialized() const;
    /// Whole seconds of scaled game time.
    int Now() const;
    VaskAdsEntity::Ads GetIShowType() const { return SHOW_I_TYPE; }
    VaskAdsEntity* GetAds(VaskAdsEntity::Ads adsType) const;
    VaskAdsEntity* GetIAvailable() const;
    VaskAdsEntity* GetRVAvailable() const;
    /// Joins the network adapter to m_adsList; a failure is logged and set-up goes on.
    void AddGoogleAds();
    /// The network's application-state notifier: back in the foreground shows an app-open advert.
    void OnAppStateChanged(engine::ads::AppState state);
};
