#include "app/AnalyticsOptions.h"

#include <CLI/CLI.hpp>

#include "app/OptionValues.h"
#include "app/RemoteCfgsRefresher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/sqlite/SqliteAnalytics.h"

namespace vintrel {

namespace {

constexpr const char* STATS = "--stats";
constexpr const char* REMOTE_DELAY = "--remote-delay";

}  // namespace

AnalyticsOptions::AnalyticsOptions() : remote_delay(engine::SqliteAnalytics::DEFAULT_REMOTE_DELAY) {}

void AnalyticsOptions::Declare(CLI::App& app) {
    app.add_flag(STATS, stats, "Print the level funnel from the data folder's analytics and exit");
    OptionValues::Add(app, REMOTE_DELAY, "S", "Seconds before the remote settings arrive (default 1)",
                      [this](const std::string& value) -> std::optional<std::string> {
                          const std::optional<double> seconds = OptionValues::ParseSeconds(value);
                          if (!seconds)
                              return "expected seconds from 0 to " + std::to_string(OptionValues::MAX_SECONDS) + ", got '" +
                                     (value.empty() ? "nothing" : value) + "'";
                          remote_delay = *seconds;
                          return std::nullopt;
                      });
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
