#include "app/Runner.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/RunExit.h"
#include "app/RunLoop.h"
#include "app/RunSettings.h"
#include "app/RunWindow.h"
#include "app/Stats.h"
#include "engine/app/GameWorld.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/World.h"
#include "engine/device/DataPath.h"
#include "engine/net/Web.h"
#include "engine/net/curl/CurlWeb.h"
#include "src/crosspromo/CrossPromoSettings.h"
#include "tools/levels/LevelValidator.h"

namespace vintrel {

namespace {

constexpr const char* LAST_LEVEL_KEY = "LAST_LEVEL";
// What the logo scene would have brought up, for runs that start past it.
constexpr const char* GAME_LOADER = "Prefabs/GameLoader";

// The parsed options, or none when the run ends at parsing (what it says already printed).
std::optional<RunOptions> ReadCommandLine(const std::vector<std::string>& args, int& exit_status) {
    CommandLine::Parsed parsed = CommandLine::Parse(args);
    std::fputs(parsed.out.c_str(), stdout);
    if (!parsed.error.empty()) std::fprintf(stderr, "vintrel: %s\nRun with --help for the options.\n", parsed.error.c_str());
    exit_status = parsed.exit_status;
    return std::move(parsed.options);
}

// The logo scene's start-up steps, run before a later scene is entered directly.
void RunLoaderSteps(engine::World& world) {
    const auto loader = engine::Resources::Of(world).LoadPrefab(GAME_LOADER);
    if (!loader.Ok()) {
        world.GetLog().Report("no game loader for a direct start: " + loader.Error());
        return;
    }
    world.Instantiate(*loader.Value());
}

// The services made with the world: analytics, adverts, the network, the data folder, the
// trace. 0, or the exit status with the message printed.
int InstallServices(engine::World& world, const RunOptions& options, const RunSettings& settings) {
    options.analytics.Install(world, settings.data);
    options.ads.Install(world, options.headless, options.seed);
    // Windowed runs may reach the network; headless ones keep the offline null service.
    if (!options.headless) engine::net::Web::Install(world, std::make_unique<engine::net::CurlWeb>());
    if (settings.data.Ok()) engine::DataPath::Set(world, settings.data.Value());
    if (options.crosspromo_url) {
        if (auto error = Vask::CrossPromoSettings::SetFolderUrl(world, *options.crosspromo_url)) return RunExit::Fail(*error);
        // Naming a catalogue server is asking to reach it, headless too.
        if (options.headless) engine::net::Web::Install(world, std::make_unique<engine::net::CurlWeb>());
    }
    return 0;
}

// The world's state before the first frame: screen, trace, stored level, loader steps.
int Prepare(engine::World& world, const RunOptions& options, const RunSettings& settings, const RunWindow* window) {
    if (window) world.GetScreen().SetSize(window->DrawableSize().x, window->DrawableSize().y);
    if (options.trace) {
        if (const auto opened = world.GetTrace().Open(*options.trace); !opened.Ok()) return RunExit::Fail(opened.Error());
    }
    if (!settings.prefs_error.empty()) world.GetLog().Report(settings.prefs_error);
    if (options.level) engine::Prefs::Of(world).SetInt(LAST_LEVEL_KEY, *options.level);
    if (settings.StartsPastTheLoader()) RunLoaderSteps(world);
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
    int exit_status = 0;
    const std::optional<RunOptions> parsed = ReadCommandLine(args, exit_status);
    if (!parsed) return exit_status;
    const RunOptions& options = *parsed;
    if (options.analytics.stats) return Stats::Run(options.data_dir, std::cout, std::cerr);

    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec))
        return RunExit::Fail("assets folder " + options.assets.string() + " not found");
    if (options.validate_levels) return Tamprig::LevelValidator::Run(options.assets, {}, std::cout);

    RunSettings settings;
    if (const int status = settings.Read(options)) return status;
    std::unique_ptr<RunWindow> window;
    if (!options.headless) {
        // Beside the preferences, so a run with its own data folder keeps its own.
        auto programs = settings.data.Ok() ? std::optional(settings.data.Value() / "gl-programs") : std::nullopt;
        window = RunWindow::Open(options, settings.world, std::move(programs), exit_status);
        if (!window) return exit_status;
    }

    engine::GameWorld world(std::move(settings.world));
    engine::AudioDevice::Of(world).SetOpener(&engine::OpenAlOutput::Open);
    if (const int status = InstallServices(world, options, settings)) return status;
    if (const int status = Prepare(world, options, settings, window.get())) return status;
    RunLoop loop(world, window.get(), options);
    return loop.Play(settings.scene, settings.bot);
}

}  // namespace vintrel
