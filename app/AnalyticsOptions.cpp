#include "app/AnalyticsOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/RemoteCfgsRefresher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdk/analytics/SqliteAnalytics.h"

namespace vintrel {

namespace {

constexpr int EXIT_USAGE = 2;
constexpr std::string_view STATS = "--stats";
constexpr std::string_view REMOTE_DELAY = "--remote-delay";

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

}  // namespace

AnalyticsOptions::AnalyticsOptions() : remote_delay(engine::SqliteAnalytics::DEFAULT_REMOTE_DELAY) {}

std::optional<AnalyticsOptions> AnalyticsOptions::Take(std::vector<std::string>& args, int& exit_status) {
    AnalyticsOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (i == 0) {
            rest.push_back(args[i]);
        } else if (arg == STATS) {
            options.stats = true;
        } else if (arg == REMOTE_DELAY || arg.starts_with(std::string(REMOTE_DELAY) + "=")) {
            std::optional<std::string> value;
            if (arg != REMOTE_DELAY) value = std::string(arg.substr(REMOTE_DELAY.size() + 1));
            else if (i + 1 < args.size()) value = args[++i];
            const std::optional<double> seconds = value ? ParseSeconds(*value) : std::nullopt;
            if (!seconds) {
                std::fprintf(stderr, "vintrel: --remote-delay: expected seconds >= 0, got '%s'\n",
                             value ? value->c_str() : "nothing");
                exit_status = EXIT_USAGE;
                return std::nullopt;
            }
            options.remote_delay = *seconds;
        } else {
            rest.push_back(args[i]);
        }
    }
    args = std::move(rest);
    return options;
}

void AnalyticsOptions::Install(engine::World& world, const engine::DataFolder::Result& data) const {
    if (data.error.empty() && !data.path.empty()) {
        engine::SqliteAnalytics::Settings settings;
        settings.data_folder = data.path;
        settings.remote_delay = remote_delay;
        engine::Analytics::Install(world, std::make_unique<engine::SqliteAnalytics>(world, std::move(settings)));
    }
    engine::SceneObject& refresher = world.CreateObject("RemoteCfgsRefresher");
    refresher.AddComponent<RemoteCfgsRefresher>();
    world.KeepAcrossSceneLoads(refresher);
}

}  // namespace vintrel
