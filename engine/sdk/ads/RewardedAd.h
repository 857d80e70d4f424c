#pragma once

#include <string>

#include "engine/sdk/ads/FullScreenAd.h"

namespace engine::ads {

/// A full-screen video that grants a reward when watched to the end of its countdown;
/// closing it early grants nothing. Loaded and shown as any FullScreenAd; the order of the
/// reward and the close reports follows the network's ReportOrder.
class RewardedAd : public FullScreenAd {
public:
    RewardedAd(AdNetwork& network, std::string unit_id);

    AdSignal<const Reward&>& OnUserEarnedReward();
};

}  // namespace engine::ads
