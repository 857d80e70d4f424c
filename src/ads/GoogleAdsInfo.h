#pragma once

#include <string_view>

#include "src/ads/AD_POS.h"

namespace Info {

/// The advert network's application and unit identifiers and the banner position as once built in. Not read: the
/// identifiers in use come from the advert settings asset. Empty until the project sets them.
class GoogleAdsInfo {
public:
    static constexpr std::string_view APP_ID = "";
    static constexpr std::string_view BANNER_ID = "";
    static constexpr std::string_view INTERSTITIAL_ID = "";
    static constexpr std::string_view REWARDED_ID = "";
    static constexpr std::string_view NATIVE_ID = "";
    static constexpr AD_POS BANNER_POS = AD_POS::Bottom;
};

}  // namespace Info
