#include "engine/sdk/ads/InterstitialAd.h"

namespace engine::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unit_id)
    : FullScreenAd(AdFormat::Interstitial, network, std::move(unit_id)) {}

}  // namespace engine::ads
