#include "engine/sdk/ads/RewardedAd.h"

#include "engine/sdk/ads/internal/AdSlot.h"

namespace engine::ads {

RewardedAd::RewardedAd(AdNetwork& network, std::string unit_id) : FullScreenAd(AdFormat::Rewarded, network, std::move(unit_id)) {}

AdSignal<const Reward&>& RewardedAd::OnUserEarnedReward() { return Slot().reward; }

}  // namespace engine::ads
