#include "app/AdOptions.h"

#include <cmath>
#include <cstdlib>

#include "engine/sdk/ads/AdNetwork.h"

namespace vintrel {

namespace {

using engine::ads::AdFormat;
using engine::ads::ReportOrder;
using engine::ads::ViewerMode;

constexpr const char* ADS = "--ads";
constexpr const char* LATENCY = "--ad-latency";
constexpr const char* REPORT_ORDER = "--ad-report-order";

bool IsAdOption(const std::string& name) { return name == ADS || name == LATENCY || name == REPORT_ORDER; }

std::optional<double> ParseSeconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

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
        latency = ParseSeconds(value);
        if (!latency) return std::string(LATENCY) + ": expected seconds (a number >= 0), got '" + value + "'";
        return std::nullopt;
    }
    for (ReportOrder order : {ReportOrder::RewardClose, ReportOrder::CloseReward, ReportOrder::Twice, ReportOrder::Late}) {
        if (value == engine::ads::ReportOrderName(order)) {
            report_order = order;
            return std::nullopt;
        }
    }
    return std::string(REPORT_ORDER) + ": expected reward-close, close-reward, twice or late, got '" + value + "'";
}

std::variant<AdOptions, std::string> AdOptions::Extract(std::vector<std::string>& args) {
    AdOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (!IsAdOption(name)) {
            rest.push_back(arg);
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return name + ": needs a value";
        }
        if (auto error = options.Apply(name, value)) return *error;
    }
    args = std::move(rest);
    return options;
}

engine::ads::AdNetworkSettings AdOptions::Settings(bool headless) const {
    engine::ads::AdNetworkSettings settings;
    settings.lockstep = headless;
    settings.viewer = viewer.value_or(headless ? ViewerMode::Watch : ViewerMode::Manual);
    if (no_fill) {
        settings.fill_rate[static_cast<int>(AdFormat::Rewarded)] = 0;
        settings.fill_rate[static_cast<int>(AdFormat::Interstitial)] = 0;
    }
    if (latency) settings.load_latency = *latency;
    if (report_order) settings.report_order = *report_order;
    return settings;
}

void AdOptions::Install(engine::World& world, bool headless, std::uint64_t seed) const {
    engine::ads::AdNetworkSettings settings = Settings(headless);
    settings.seed = seed;
    engine::ads::AdNetwork::Install(world, settings);
}

}  // namespace vintrel
