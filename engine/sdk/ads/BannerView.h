#pragma once

#include <memory>
#include <string>

#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

class AdNetwork;
class AdNetworkCore;
class AdSlot;

/// A banner: a strip drawn by the engine at its position once loaded, until hidden.
/// A new view is visible; Hide() before the load completes keeps it hidden when it arrives.
/// Destroying the view (or Destroy()) removes the strip and silences its events.
class BannerView {
public:
    BannerView(AdNetwork& network, std::string unit_id, AdSize size, BannerPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Loads (and later reloads) the banner; an empty unit id fails to load.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(BannerPosition position);
    void Destroy();

    bool IsLoaded() const;
    /// Loaded, shown and not destroyed: the strip is on screen.
    bool IsVisible() const;
    BannerPosition GetPosition() const;
    AdSize GetSize() const { return m_size; }
    const std::string& GetAdUnitId() const { return m_unitId; }

    AdSignal<>& OnLoaded();
    AdSignal<const AdError&>& OnFailedToLoad();
    AdSignal<>& OnOpened();
    AdSignal<>& OnClosed();
    AdSignal<const AdValue&>& OnPaid();

private:
    std::shared_ptr<AdSlot> m_slot;
    std::weak_ptr<AdNetworkCore> m_core;  // adverts may outlive their network
    std::string m_unitId;
    AdSize m_size;
};

}  // namespace engine::ads
