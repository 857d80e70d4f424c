#pragma once

/// An advert network adapter: the operations the orchestrator (VaskAdsHandler) asks of one
/// advert network. A plain object, not a scene component.
///
/// The network may report events on its own threads; an adapter hands them on only through
/// the result callback the orchestrator gives it and OnInterstitialEnd, both on the frame loop.
class VaskAdsEntity {
public:
    /// The advert network of an adapter. Only Google has an adapter.
    enum class Ads : int {
        Invalid = -1,
        Google = 0,
        Network1 = 1,
        Network2 = 2,
        Network3 = 3,
        Network4 = 4,
        Network5 = 5,
        Network6 = 6,
    };

    /// Each adapter sets its own network.
    Ads m_adsType = Ads::Invalid;

    VaskAdsEntity() = default;
    virtual ~VaskAdsEntity() = default;
    VaskAdsEntity(const VaskAdsEntity&) = delete;
    VaskAdsEntity& operator=(const VaskAdsEntity&) = delete;

    /// Starts loading interstitials.
    virtual void RequestInterstitial() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    /// Shows a ready interstitial; true if one was shown. `bRequestNew`: also request the next one.
    virtual bool ShowInterstitial(bool bRequestNew) = 0;
    virtual bool IsInterstitialShowing() = 0;
    /// Starts loading a rewarded video; true if a request was made.
    virtual bool RequestRewardBasedVideo() = 0;
    /// Shows a ready rewarded video; true if shown.
    virtual bool ShowRewardBasedVideo(bool bRequestNew) = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    /// Starts loading an app-open advert; true if a request was made.
    virtual bool RequestAndLoadAppOpenAd() = 0;
    /// Shows the loaded app-open advert; true if shown or already showing.
    virtual bool ShowAppOpenAd() = 0;
    /// True if this adapter handled the request.
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Declared for adapters; the orchestrator never calls it.
    virtual void Start() = 0;
    /// Declared for adapters; the orchestrator never calls it.
    virtual void OnUpdate() = 0;
    /// The application was paused (`isPaused`) or resumed.
    virtual void OnApplicationPause(bool isPaused) = 0;

    /// Adapters call this when an interstitial was closed: the orchestrator's interstitial timer
    /// starts again from now. Call on the frame loop (the timer reads the game clock).
    void OnInterstitialEnd();
};
