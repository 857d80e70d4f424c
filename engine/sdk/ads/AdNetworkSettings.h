#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

/// How the scripted viewer treats a shown interstitial, rewarded or app-open advert.
enum class ViewerMode {
    Watch,   // watches to the end of the countdown, then closes it
    Close,   // closes it early (before a reward is due)
    Fail,    // the advert fails to show
    Manual,  // waits for the close button (the countdown still grants the reward)
};
std::string_view ViewerModeName(ViewerMode mode);

/// In which order a watched rewarded advert reports its reward and its close.
enum class ReportOrder {
    RewardClose,  // the reward when the countdown ends, the close when it is closed
    CloseReward,  // both at the close, the close first
    Twice,        // both at the close, each twice: reward, close, reward, close
    Late,         // the close at the close, the reward late_report_delay seconds after it
};
std::string_view ReportOrderName(ReportOrder order);

/// The behaviour of the local network. Times are seconds of the world's unscaled clock.
struct AdNetworkSettings {
    double init_latency = 0.25;
    double load_latency = 0.5;
    /// Probability that a load of each format (indexed by AdFormat) is filled.
    std::array<double, AD_FORMAT_COUNT> fill_rate{1.0, 1.0, 1.0, 1.0};
    /// Seeds the fill decisions; equal seeds and loads give equal fills.
    std::uint64_t seed = 0;

    ViewerMode viewer = ViewerMode::Watch;
    ReportOrder report_order = ReportOrder::RewardClose;
    double late_report_delay = 0.5;
    /// Countdown of each shown format (indexed by AdFormat; the banner's is unused).
    std::array<double, AD_FORMAT_COUNT> show_seconds{0.0, 5.0, 10.0, 3.0};
    /// ViewerMode::Close closes an advert this long after it opened.
    double early_close_seconds = 1.0;

    /// Each frame waits until the network's thread has raised every event due by the frame's
    /// time. Events still come from that thread; only the frame they land in is fixed, which
    /// makes headless runs repeatable. Off: they land whenever the thread gets to them.
    bool lockstep = true;

    Reward reward{"Reward", 1};
    AdValue paid_value{"USD", 1000};
};

}  // namespace engine::ads

template <>
struct engine::EnumNames<engine::ads::ViewerMode> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<engine::ads::ViewerMode, std::string_view>> Get();
};
template <>
struct engine::EnumNames<engine::ads::ReportOrder> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<engine::ads::ReportOrder, std::string_view>> Get();
};
