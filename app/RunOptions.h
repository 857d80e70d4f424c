#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/AdOptions.h"
#include "app/AnalyticsOptions.h"
#include "app/UiDemo.h"

namespace vintrel {

/// What one run of the game is asked to do, from the command line.
struct RunOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<std::filesystem::path> input;
    std::optional<std::string> trace;
    std::optional<std::filesystem::path> data_dir;
    std::filesystem::path assets;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::uint64_t seed = 0;
    /// Bot play: good, great, perfect, fail, over or random.
    std::optional<std::string> autoplay;
    /// With autoplay: play levels first..last one after another.
    std::optional<std::pair<int, int>> levels;
    /// Check every level asset and exit.
    bool validate_levels = false;
    /// The window's size in points (windowed runs).
    std::pair<int, int> window_size{540, 960};
    bool fullscreen = false;
    /// A PNG of the last frame, written when the run ends.
    std::optional<std::filesystem::path> screenshot;
    /// The folder of the cross-promotion catalogue, in place of the asset setting.
    std::optional<std::string> crosspromo_url;
    /// The services the world is made with read these.
    AnalyticsOptions analytics;
    AdOptions ads;
    UiDemo ui_demo;
};

}  // namespace vintrel
