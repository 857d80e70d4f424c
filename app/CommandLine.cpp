#include "app/CommandLine.h"

#include <limits>

#include <CLI/CLI.hpp>

#include "app/OptionValues.h"
#include "app/RunExit.h"
#include "engine/input/ScriptedInput.h"
#include "src/game/UserData.h"

#ifndef VINTREL_VERSION
#define VINTREL_VERSION "0.0.0"
#endif
#ifndef VINTREL_DEFAULT_ASSETS
#define VINTREL_DEFAULT_ASSETS "assets"
#endif

namespace vintrel {

namespace {

// The largest --seed: every 64-bit seed, and nothing a 64-bit seed would silently wrap.
constexpr std::uint64_t MAX_SEED = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t MAX_WINDOW_SIDE = 16384;

// Declares the options of the game itself, the ones only the runner reads.
void DeclareRunOptions(CLI::App& app, RunOptions& options) {
    app.set_version_flag("--version", std::string("vintrel ") + VINTREL_VERSION);
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window at a fixed frame time");
    OptionValues::Add(app, "--window", "WxH", "Window size in points, WxH (default 540x960)",
                      [&options](const std::string& text) -> std::optional<std::string> {
                          const auto size = OptionValues::ParsePair(text, 'x', 1, MAX_WINDOW_SIDE);
                          if (!size)
                              return "expected WxH in points from 1 to " + std::to_string(MAX_WINDOW_SIDE) +
                                     ", like 540x960, got '" + text + "'";
                          options.window_size = {static_cast<int>(size->first), static_cast<int>(size->second)};
                          return std::nullopt;
                      })
        ->excludes(headless);
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen with the window")->excludes(headless);
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE when the run ends");
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->check(OptionValues::WholeNumber(0, engine::ScriptedInput::MAX_FRAME));
    app.add_option("--dt", options.dt, "Fixed frame time in seconds for headless runs")->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--input", options.input, "Scripted pointer input file");
    app.add_option("--trace", options.trace, "Write a JSON-lines trace to FILE, or - for standard output");
    app.add_option("--data-dir", options.data_dir, "Folder for stored data (default $XDG_DATA_HOME/vintrel)");
    app.add_option("--assets", options.assets, "Assets folder");
    app.add_option("--scene", options.scene, "Scene to start in (default: the first in Settings/Scenes)");
    app.add_option("--level", options.level, "Store N as the level to play before the first frame")
        ->check(OptionValues::WholeNumber(0, Tamprig::UserData::MAX_LEVEL));
    app.add_option("--seed", options.seed, "Seed of the random source")->check(OptionValues::WholeNumber(0, MAX_SEED));
    app.add_option("--autoplay", options.autoplay,
                   "Play as a bot: good, great, perfect, fail, over or random (an --input script adds its events to "
                   "the bot's)")
        ->check(CLI::IsMember({"good", "great", "perfect", "fail", "over", "random"}));
    OptionValues::Add(app, "--levels", "A-B", "With --autoplay: play levels A-B one after another",
                      [&options](const std::string& text) -> std::optional<std::string> {
                          const auto range = OptionValues::ParsePair(text, '-', 0, Tamprig::UserData::MAX_LEVEL);
                          if (!range || range->second < range->first)
                              return "expected A-B with 0 <= A <= B <= " + std::to_string(Tamprig::UserData::MAX_LEVEL) +
                                     ", got '" + text + "'";
                          options.levels = std::pair{static_cast<int>(range->first), static_cast<int>(range->second)};
                          return std::nullopt;
                      })
        ->needs("--autoplay")
        ->excludes("--level");
    app.add_option("--crosspromo-url", options.crosspromo_url,
                   "Fetch the cross-promotion catalogue from this http(s) folder URL");
    app.add_flag("--validate-levels", options.validate_levels, "Check every level asset, name each broken one and why");
}

}  // namespace

CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& args) {
    RunOptions options;
    options.assets = VINTREL_DEFAULT_ASSETS;
    CLI::App app{"Vintrel: hold to drive the pile, let go at the right depth.", "vintrel"};
    DeclareRunOptions(app, options);
    // The services the world is made with declare their own options and read the parsed values.
    options.analytics.Declare(app);
    options.ads.Declare(app);
    options.ui_demo.Declare(app);

    // CLI11 takes the arguments last first, without the program.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    Parsed parsed;
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.out = app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.out = app.version() + "\n";
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.error = e.what();
        parsed.exit_status = RunExit::USAGE;
        return parsed;
    }
    if (options.ui_demo.IsListRequested()) {
        parsed.out = UiDemo::PageList();
        return parsed;
    }
    if (auto refused = options.ui_demo.RefusesLevels(options.levels.has_value())) {
        parsed.error = *refused;
        parsed.exit_status = RunExit::USAGE;
        return parsed;
    }
    parsed.options = std::move(options);
    return parsed;
}

}  // namespace vintrel
