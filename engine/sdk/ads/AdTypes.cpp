#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app_open";
    }
    return "unknown";
}

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace engine::ads
