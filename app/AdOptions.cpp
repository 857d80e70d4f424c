#include "app/AdOptions.h"

#include "app/TakenOptions.h"
#include "engine/sdk/ads/AdNetwork.h"

namespace vintrel {

namespace {

using engine::ads::AdFormat;
using engine::ads::ReportOrder;
using engine::ads::ViewerMode;

constexpr const char* ADS = "--ads";
constexpr const char* LATENCY = "--ad-latency";
constexpr const char* REPORT_ORDER = "--ad-report-order";
constexpr const char* FILL = "--ad-fill";
constexpr std::string_view LATE_PREFIX = "late:";

}  // namespace

std::optional<std::string> AdOptions::Apply(const std::string& name, const std::string& value) {
    if (name == ADS) {
        if (value == "nofill") {
            no_fill = true;
            return std::nullopt;
        }
        for (ViewerMode mode : {ViewerMode::Watch, ViewerMode::Close, ViewerMode::Fail, ViewerMode::Manual}) {
            if (value == engine::ads::ViewerModeName(mode)) {
                viewer = mode;
                return std::nullopt;
            }
        }
        return std::string(ADS) + ": expected watch, close, fail, nofill or manual, got '" + value + "'";
    }
    if (name == LATENCY) {
        latency = TakenOptions::ParseSeconds(value);
        if (!latency) return std::string(LATENCY) + ": expected seconds from 0 to " + std::to_string(TakenOptions::MAX_SECONDS) + ", got '" + value +
                          "'";
        return std::nullopt;
    }
    if (name == FILL) {
        // Read as seconds are (a plain finite number, at least 0), and at most 1.
        fill_rate = TakenOptions::ParseSeconds(value);
        if (!fill_rate || *fill_rate > 1) {
            fill_rate.reset();
            return std::string(FILL) + ": expected a fill rate from 0 to 1, got '" + value + "'";
        }
        return std::nullopt;
    }
    if (std::string_view(value).starts_with(LATE_PREFIX)) {
        late_seconds = TakenOptions::ParseSeconds(std::string_view(value).substr(LATE_PREFIX.size()));
        if (!late_seconds)
            return std::string(REPORT_ORDER) + ": expected late:S with S the seconds (>= 0) from the close to the reward, got '" +
                   value + "'";
        report_order = ReportOrder::Late;
        return std::nullopt;
    }
    for (ReportOrder order : {ReportOrder::RewardClose, ReportOrder::CloseReward, ReportOrder::Twice, ReportOrder::Late}) {
        if (value == engine::ads::ReportOrderName(order)) {
            report_order = order;
            return std::nullopt;
        }
    }
    return std::string(REPORT_ORDER) + ": expected reward-close, close-reward, twice, late or late:S, got '" + value + "'";
}

std::variant<AdOptions, std::string> AdOptions::Extract(std::vector<std::string>& args) {
    AdOptions options;
    for (const auto& [name, value] : TakenOptions::Take(args, {ADS, LATENCY, REPORT_ORDER, FILL})) {
        if (!value) return name + ": needs a value";
        if (auto error = options.Apply(name, *value)) return *error;
    }
    return options;
}

engine::ads::AdNetworkSettings AdOptions::Settings(bool headless) const {
    engine::ads::AdNetworkSettings settings;
    settings.lockstep = headless;
    settings.viewer = viewer.value_or(headless ? ViewerMode::Watch : ViewerMode::Manual);
    if (fill_rate) settings.fill_rate.fill(*fill_rate);
    if (no_fill) {
        settings.fill_rate[static_cast<int>(AdFormat::Rewarded)] = 0;
        settings.fill_rate[static_cast<int>(AdFormat::Interstitial)] = 0;
    }
    if (latency) settings.load_latency = *latency;
    if (report_order) settings.report_order = *report_order;
    if (late_seconds) settings.late_report_delay = *late_seconds;
    return settings;
}

void AdOptions::Install(engine::World& world, bool headless, std::uint64_t seed) const {
    engine::ads::AdNetworkSettings settings = Settings(headless);
    settings.seed = seed;
    engine::ads::AdNetwork::Install(world, settings);
}

}  // namespace vintrel
