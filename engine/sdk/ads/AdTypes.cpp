#include "engine/sdk/ads/AdTypes.h"

namespace engine {

std::span<const std::pair<ads::AdFormat, std::string_view>> EnumNames<ads::AdFormat>::Get() {
    using F = ads::AdFormat;
    static constexpr std::pair<F, std::string_view> names[] = {
        {F::Banner, "banner"}, {F::Interstitial, "interstitial"}, {F::Rewarded, "rewarded"}, {F::AppOpen, "app_open"}};
    return names;
}

std::span<const std::pair<ads::AppState, std::string_view>> EnumNames<ads::AppState>::Get() {
    using S = ads::AppState;
    static constexpr std::pair<S, std::string_view> names[] = {{S::Foreground, "Foreground"}, {S::Background, "Background"}};
    return names;
}

namespace ads {

std::string_view FormatName(AdFormat format) { return FindEnumName(format).value_or("unknown"); }

std::string_view AppStateName(AppState state) { return FindEnumName(state).value_or("unknown"); }

}  // namespace ads
}  // namespace engine
