#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
};

/// Runs the game for the given command line; returns the process exit status
/// (0 fine, 2 bad usage, unreadable input or a level or scene that does not load, 1 a failure
/// while running).
int Run(const std::vector<std::string>& args);

/// The parsed options, or the exit status when the run ends at parsing (help, version,
/// a bad option; the message is already printed).
std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, int& exit_status);

/// The scene a run starts in when none is named: the first of the assets' settings file.
std::optional<std::string> DefaultScene(const std::filesystem::path& assets, std::string& error);

}  // namespace vintrel
