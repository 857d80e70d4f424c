#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/sdk/ads/InterstitialAd.h"
#include "src/ads/AdStatus.h"

class VaskGoogleAdsHandler;

/// One interstitial slot of the adapter: its unit id, the network advert loaded for it and its
/// status. A slot with an empty id never loads anything.
///
/// Call from the frame loop. The advert's event handlers run on the network's thread and only
/// set the status; what else follows from an event is moved onto the frame loop.
class GGInterstitialAd {
public:
    std::unique_ptr<engine::ads::InterstitialAd> m_interstitial;
    std::atomic<AdStatus> m_interstitialStatus = AdStatus::Invalid;
    const std::string m_adUnitID;

    GGInterstitialAd(std::string adUnitId, VaskGoogleAdsHandler* googleAds);
    /// Silences the advert first: no handler may run on a slot that is gone.
    ~GGInterstitialAd();
    GGInterstitialAd(const GGInterstitialAd&) = delete;
    GGInterstitialAd& operator=(const GGInterstitialAd&) = delete;

    /// Loads a new advert unless one is loaded already; a pending one is replaced.
    void RequestNewAd();
    /// Shows the loaded advert (true); otherwise false, and a new request when `bRequestNew`
    /// and none is pending.
    bool ShowInterstitial(bool bRequestNew);
    bool IsLoaded() const;
    bool IsValid() const;
    /// Shown and the network has not yet reported it opened.
    bool IsShowing() const;

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const engine::ads::AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();

private:
    void DestroyAd();
    /// Moves the advert out of the slot: a shown one is kept (its close must still arrive),
    /// any other is destroyed.
    void RetireAd();

    /// The last advert shown from this slot, kept after the slot moved on to a new one so that
    /// its opening and close still arrive (destroying it would silence them).
    std::unique_ptr<engine::ads::InterstitialAd> m_shownInterstitial;
    /// m_interstitial has been shown.
    bool m_isShown = false;
    /// The owning adapter, which outlives its slots.
    VaskGoogleAdsHandler* const m_googleAds;
};
