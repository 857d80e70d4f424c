#pragma once

#include <memory>
#include <string>

#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

class AdNetwork;
class AdNetworkCore;
class AdSlot;

/// What interstitial and rewarded adverts share: a full-screen advert, loaded once and shown
/// once. After Show() it no longer reports itself loaded, and a new advert is needed for the
/// next show. Events arrive on the network's thread (see AdNetwork).
class FullScreenAd {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// An empty unit id fails to load. Loading again while a load is pending starts it over (the
    /// earlier answer is dropped); once loaded or shown, it does nothing.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    /// Opens the overlay; not loaded or shown before: OnFailedToShow.
    void Show();
    /// Silences its events; an overlay already up stays until closed.
    void Destroy();
    const std::string& GetAdUnitId() const { return m_unitId; }

    AdSignal<>& OnLoaded();
    AdSignal<const AdError&>& OnFailedToLoad();
    AdSignal<>& OnOpening();
    AdSignal<>& OnClosed();
    AdSignal<const AdError&>& OnFailedToShow();
    AdSignal<>& OnImpression();
    AdSignal<const AdValue&>& OnPaid();

protected:
    FullScreenAd(AdFormat format, AdNetwork& network, std::string unit_id);
    AdSlot& Slot() const { return *m_slot; }

private:
    std::shared_ptr<AdSlot> m_slot;
    std::weak_ptr<AdNetworkCore> m_core;  // adverts may outlive their network
    std::string m_unitId;
};

}  // namespace engine::ads
