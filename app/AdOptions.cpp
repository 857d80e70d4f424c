#include "app/AdOptions.h"

#include <functional>

#include "app/OptionValues.h"
#include "engine/sdk/ads/AdNetwork.h"

namespace vintrel {

namespace {

using engine::ads::AdFormat;
using engine::ads::ReportOrder;
using engine::ads::ViewerMode;

constexpr const char* ADS = "--ads";
constexpr const char* LATENCY = "--ad-latency";
constexpr const char* START_LATENCY = "--ad-start-latency";
constexpr const char* REPORT_ORDER = "--ad-report-order";
constexpr const char* FILL = "--ad-fill";
constexpr std::string_view LATE_PREFIX = "late:";
constexpr const char* NEEDS_A_VALUE = "needs a value";

}  // namespace

void AdOptions::Declare(CLI::App& app) {
    OptionValues::Add(app, ADS, "MODE", "How shown adverts go: watch, close, fail, nofill or manual",
                      std::bind_front(&AdOptions::ReadViewer, this));
    OptionValues::Add(app, LATENCY, "S", "Seconds an advert takes to load (default 0.5)",
                      std::bind_front(&AdOptions::ReadLatency, this));
    OptionValues::Add(app, START_LATENCY, "S", "Seconds the advert network takes to start (default 0.25)",
                      std::bind_front(&AdOptions::ReadStartLatency, this));
    OptionValues::Add(app, FILL, "RATE", "Chance (0-1) that an advert load is filled, drawn from --seed",
                      std::bind_front(&AdOptions::ReadFill, this));
    OptionValues::Add(app, REPORT_ORDER, "ORDER",
                      "How a watched rewarded advert reports: reward-close, close-reward, twice, late or late:S (the "
                      "reward S seconds after the close)",
                      std::bind_front(&AdOptions::ReadReportOrder, this));
}

std::optional<std::string> AdOptions::ReadViewer(const std::string& value) {
    if (value.empty()) return NEEDS_A_VALUE;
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
    return "expected watch, close, fail, nofill or manual, got '" + value + "'";
}

std::optional<std::string> AdOptions::ReadLatency(const std::string& value) {
    if (value.empty()) return NEEDS_A_VALUE;
    latency = OptionValues::ParseSeconds(value);
    if (!latency) return "expected seconds from 0 to " + std::to_string(OptionValues::MAX_SECONDS) + ", got '" + value + "'";
    return std::nullopt;
}

std::optional<std::string> AdOptions::ReadStartLatency(const std::string& value) {
    if (value.empty()) return NEEDS_A_VALUE;
    start_latency = OptionValues::ParseSeconds(value);
    if (!start_latency)
        return "expected seconds from 0 to " + std::to_string(OptionValues::MAX_SECONDS) + ", got '" + value + "'";
    return std::nullopt;
}

std::optional<std::string> AdOptions::ReadFill(const std::string& value) {
    if (value.empty()) return NEEDS_A_VALUE;
    // Read as seconds are (a plain finite number, at least 0), and at most 1.
    fill_rate = OptionValues::ParseSeconds(value);
    if (!fill_rate || *fill_rate > 1) {
        fill_rate.reset();
        return "expected a fill rate from 0 to 1, got '" + value + "'";
    }
    return std::nullopt;
}

std::optional<std::string> AdOptions::ReadReportOrder(const std::string& value) {
    if (value.empty()) return NEEDS_A_VALUE;
    if (std::string_view(value).starts_with(LATE_PREFIX)) {
        late_seconds = OptionValues::ParseSeconds(std::string_view(value).substr(LATE_PREFIX.size()));
        if (!late_seconds) return "expected late:S with S the seconds (>= 0) from the close to the reward, got '" + value + "'";
        report_order = ReportOrder::Late;
        return std::nullopt;
    }
    for (ReportOrder order : {ReportOrder::RewardClose, ReportOrder::CloseReward, ReportOrder::Twice, ReportOrder::Late}) {
        if (value == engine::ads::ReportOrderName(order)) {
            report_order = order;
            return std::nullopt;
        }
    }
    return "expected reward-close, close-reward, twice, late or late:S, got '" + value + "'";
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
    if (start_latency) settings.init_latency = *start_latency;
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
