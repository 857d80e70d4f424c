#pragma once

#include <memory>
#include <string>

#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

class AdNetwork;
class AdNetworkCore;
class AdSlot;

/// A full-screen video that grants a reward when watched to the end of its countdown;
/// closing it early grants nothing. Load once, show once (see InterstitialAd).
/// Events arrive on the network's thread (see AdNetwork); the order of the reward and the
/// close reports follows the network's ReportOrder.
class RewardedAd {
public:
    RewardedAd(AdNetwork& network, std::string unit_id);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();
    const std::string& GetAdUnitId() const { return m_unitId; }

    AdSignal<>& OnLoaded();
    AdSignal<const AdError&>& OnFailedToLoad();
    AdSignal<>& OnOpening();
    AdSignal<>& OnClosed();
    AdSignal<const AdError&>& OnFailedToShow();
    AdSignal<const Reward&>& OnUserEarnedReward();
    AdSignal<>& OnImpression();
    AdSignal<const AdValue&>& OnPaid();

private:
    std::shared_ptr<AdSlot> m_slot;
    std::weak_ptr<AdNetworkCore> m_core;  // adverts may outlive their network
    std::string m_unitId;
};

}  // namespace engine::ads
