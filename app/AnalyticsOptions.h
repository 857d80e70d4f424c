#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/DataFolder.h"

namespace engine {
class World;
}

namespace vintrel {

/// The command line's analytics options, taken out of the arguments before the game's own
/// are parsed: `--stats` (print the level funnel and exit) and `--remote-delay S` (seconds of
/// unscaled time until the remote configuration arrives).
class AnalyticsOptions {
public:
    bool stats = false;
    double remote_delay;

    AnalyticsOptions();

    /// Removes the analytics options from `args` (args[0] is the program); none for a bad
    /// value, with the message printed and `exit_status` set to 2.
    static std::optional<AnalyticsOptions> Take(std::vector<std::string>& args, int& exit_status);

    /// Gives the world its analytics: events stored in the data folder (trace only when the
    /// folder is unusable; the runner has reported that already) and the one-time refresh of
    /// the remote advert settings.
    void Install(engine::World& world, const engine::Result<std::filesystem::path>& data) const;
};

}  // namespace vintrel
