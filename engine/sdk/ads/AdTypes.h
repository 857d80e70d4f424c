#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine::ads {

/// The four kinds of advert the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
inline constexpr int AD_FORMAT_COUNT = 4;

/// "banner", "interstitial", "rewarded", "app_open" (the trace's names).
std::string_view FormatName(AdFormat format);

/// Why a load or a show did not happen.
struct AdError {
    std::string message;
};

/// What a rewarded advert grants when watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

/// Revenue of one impression as the network reports it: the value in millionths of the currency.
struct AdValue {
    std::string currency_code;
    std::int64_t value_micros = 0;
};

/// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Banner size in screen pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Standard() { return AdSize{}; }
};

/// Screen orientation an app-open advert is laid out for.
enum class AdOrientation { Portrait, Landscape };

/// The application went to the background or came back.
enum class AppState { Foreground, Background };
std::string_view AppStateName(AppState state);

enum class ChildDirectedTreatment { Unspecified, ChildDirected, NotChildDirected };

/// Settings that apply to every request after SetRequestConfiguration.
struct RequestConfiguration {
    ChildDirectedTreatment child_directed = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> test_device_ids;
};

/// One advert request; the default one has no keywords or extras.
struct AdRequest {
    std::vector<std::string> keywords;
};

/// Passed to the initialisation callback.
struct InitializationStatus {
    bool ready = false;
};

}  // namespace engine::ads

template <>
struct engine::EnumNames<engine::ads::AdFormat> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<engine::ads::AdFormat, std::string_view>> Get();
};
template <>
struct engine::EnumNames<engine::ads::AppState> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<engine::ads::AppState, std::string_view>> Get();
};
