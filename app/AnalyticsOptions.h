#pragma once

#include "engine/device/DataFolder.h"

namespace CLI {
class App;
}
namespace engine {
class World;
}

namespace vintrel {

/// The command line's analytics options: `--stats` (print the level funnel and exit) and
/// `--remote-delay S` (seconds of unscaled time until the remote configuration arrives).
class AnalyticsOptions {
public:
    bool stats = false;
    double remote_delay;

    AnalyticsOptions();

    /// Declares the analytics options on the run's parser; parsing fills this object, which must
    /// outlive the parse.
    void Declare(CLI::App& app);

    /// Gives the world its analytics: events stored in the data folder (trace only when the
    /// folder is unusable; the runner has reported that already) and the one-time refresh of
    /// the remote advert settings.
    void Install(engine::World& world, const engine::Result<std::filesystem::path>& data) const;
};

}  // namespace vintrel
