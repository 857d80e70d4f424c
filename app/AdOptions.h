#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/sdk/ads/AdNetworkSettings.h"

namespace CLI {
class App;
}
namespace engine {
class World;
}

namespace vintrel {

/// The advert network's command-line options:
///     --ads watch|close|fail|nofill|manual   how shown adverts go (nofill: rewarded and
///                                            interstitial loads are never filled)
///     --ad-latency S                         seconds a load takes
///     --ad-start-latency S                   seconds the network takes to start
///     --ad-fill RATE                         chance (0..1) that a load of any format is
///                                            filled, drawn from the run's --seed
///     --ad-report-order reward-close|close-reward|twice|late|late:S
///                                            how a watched rewarded advert reports (late:S:
///                                            the reward S seconds after the close)
/// Both "--name value" and "--name=value" are read.
class AdOptions {
public:
    /// Declares the advert options on the run's parser; parsing fills this object, which must
    /// outlive the parse. A bad value fails the parse with a message naming the option and it.
    void Declare(CLI::App& app);

    /// The network's settings for a headless run (scripted viewer, repeatable event frames) or
    /// a windowed one (the close button is the viewer's, events land whenever they come).
    engine::ads::AdNetworkSettings Settings(bool headless) const;
    /// Installs the world's network with Settings(headless), its fills drawn from `seed` (the
    /// run's --seed).
    void Install(engine::World& world, bool headless, std::uint64_t seed) const;

    std::optional<engine::ads::ViewerMode> viewer;
    bool no_fill = false;
    std::optional<double> latency;
    std::optional<double> start_latency;
    std::optional<engine::ads::ReportOrder> report_order;
    std::optional<double> fill_rate;
    std::optional<double> late_seconds;

private:
    std::optional<std::string> ReadViewer(const std::string& value);
    std::optional<std::string> ReadLatency(const std::string& value);
    std::optional<std::string> ReadStartLatency(const std::string& value);
    std::optional<std::string> ReadFill(const std::string& value);
    std::optional<std::string> ReadReportOrder(const std::string& value);
};

}  // namespace vintrel
