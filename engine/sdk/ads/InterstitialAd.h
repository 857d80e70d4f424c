#pragma once

#include <string>

#include "engine/sdk/ads/FullScreenAd.h"

namespace engine::ads {

/// A full-screen advert shown between levels (see FullScreenAd for loading and showing).
class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(AdNetwork& network, std::string unit_id);
};

}  // namespace engine::ads
