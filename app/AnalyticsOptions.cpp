#include "app/AnalyticsOptions.h"

#include <cstdio>

#include "app/RemoteCfgsRefresher.h"
#include "app/TakenOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/sqlite/SqliteAnalytics.h"

namespace vintrel {

namespace {

constexpr int EXIT_USAGE = 2;
constexpr std::string_view STATS = "--stats";
constexpr std::string_view REMOTE_DELAY = "--remote-delay";

}  // namespace

AnalyticsOptions::AnalyticsOptions() : remote_delay(engine::SqliteAnalytics::DEFAULT_REMOTE_DELAY) {}

std::optional<AnalyticsOptions> AnalyticsOptions::Take(std::vector<std::string>& args, int& exit_status) {
    AnalyticsOptions options;
    for (const auto& [name, value] : TakenOptions::Take(args, {REMOTE_DELAY}, {STATS})) {
        if (name == STATS) {
            options.stats = true;
            continue;
        }
        const std::optional<double> seconds = value ? TakenOptions::ParseSeconds(*value) : std::nullopt;
        if (!seconds) {
            std::fprintf(stderr, "vintrel: --remote-delay: expected seconds from 0 to %d, got '%s'\n", TakenOptions::MAX_SECONDS,
                         value ? value->c_str() : "nothing");
            exit_status = EXIT_USAGE;
            return std::nullopt;
        }
        options.remote_delay = *seconds;
    }
    return options;
}

void AnalyticsOptions::Install(engine::World& world, const engine::Result<std::filesystem::path>& data) const {
    if (data.Ok()) {
        engine::SqliteAnalytics::Settings settings;
        settings.data_folder = data.Value();
        settings.remote_delay = remote_delay;
        engine::Analytics::Install(world, std::make_unique<engine::SqliteAnalytics>(world, std::move(settings)));
    }
    engine::SceneObject& refresher = world.CreateObject("RemoteCfgsRefresher");
    refresher.AddComponent<RemoteCfgsRefresher>();
    world.KeepAcrossSceneLoads(refresher);
}

}  // namespace vintrel
