#include "app/Runner.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <iostream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "engine/assets/Resources.h"
#include "engine/app/GameWorld.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DataPath.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/SystemDevice.h"
#include "engine/input/CombinedInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/net/Web.h"
#include "engine/net/curl/CurlWeb.h"
#include "engine/store/sqlite/SqlitePrefs.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "app/AdOptions.h"
#include "app/AnalyticsOptions.h"
#include "app/AutoplayInput.h"
#include "app/FrameClock.h"
#include "app/RunReport.h"
#include "app/Stats.h"
#include "app/UiDemo.h"
#include "tools/levels/LevelValidator.h"
#include "src/crosspromo/CrossPromoSettings.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/UIHandler.h"
#include "src/game/UserData.h"

#ifndef VINTREL_VERSION
#define VINTREL_VERSION "0.0.0"
#endif
#ifndef VINTREL_DEFAULT_ASSETS
#define VINTREL_DEFAULT_ASSETS "assets"
#endif

namespace vintrel {

namespace {

constexpr int EXIT_USAGE = 2;
// An input script that taps a UI element that isn't there.
constexpr int EXIT_INPUT = 3;
constexpr const char* LAST_LEVEL_KEY = "LAST_LEVEL";
// Level runs, bots and UI demos start here, past the logo and loading scenes.
constexpr const char* INGAME_SCENE = "IngameScene";
// What the loading scene would have brought up, for runs that start in the in-game scene.
constexpr const char* GAME_LOADER = "Prefabs/GameLoader";

int Fail(const std::string& message, int status = EXIT_USAGE) {
    std::fprintf(stderr, "vintrel: %s\n", message.c_str());
    return status;
}

// The largest --seed: every 64-bit seed, and nothing a 64-bit seed would silently wrap.
constexpr std::uint64_t MAX_SEED = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t MAX_WINDOW_SIDE = 16384;

// A whole decimal number in lo..hi, written out digit by digit (no sign, no exponent).
std::optional<std::uint64_t> ParseWhole(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// The option's check: a whole number in lo..hi, and a message naming the bounds.
CLI::Validator WholeNumber(std::uint64_t lo, std::uint64_t hi) {
    const std::string bounds = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, bounds](std::string& text) {
            return ParseWhole(text, lo, hi) ? std::string() : "expected " + bounds + ", got '" + text + "'";
        },
        bounds);
}

// "<a><separator><b>" with both numbers whole and in lo..hi.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ParsePair(std::string_view text, char separator, std::uint64_t lo,
                                                                 std::uint64_t hi) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const auto a = ParseWhole(text.substr(0, at), lo, hi);
    const auto b = ParseWhole(text.substr(at + 1), lo, hi);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// How long a bot's run stays on its result screen before it ends, and how long a level may take.
constexpr std::int64_t RESULT_FRAMES = 60;
constexpr std::int64_t LEVEL_FRAME_BUDGET = 60 * 60 * 5;

// Exit status of a run whose level or scene could not be loaded: it cannot be played.
constexpr int EXIT_BROKEN_ASSET = 2;

// The message that ends a run on a level that did not load, or nothing while it plays.
std::optional<std::string> BrokenLevel(engine::World& world) {
    const Tamprig::LevelManager* lm = Tamprig::LevelManager::I;
    if (!lm || !lm->HasLevelFailedToLoad()) return std::nullopt;
    return "level " + std::to_string(Tamprig::UserData::GetLastLevel()) + " did not load (" +
           engine::Resources::Of(world).GetRoot().string() + "); the run cannot go on";
}

// Plays the levels of --levels one after another, a summary line each; 1 if one didn't finish,
// 2 when a level or the scene does not load.
template <class StepFrame>
int PlayLevels(engine::World& world, AutoplayInput& bot, const RunOptions& options, const std::string& scene, StepFrame&& step_frame) {
    int status = 0;
    for (int level = options.levels->first; level <= options.levels->second; ++level) {
        engine::Prefs::Of(world).SetInt(LAST_LEVEL_KEY, level);
        bot.Reset();
        if (!engine::SceneManager::Of(world).LoadScene(scene)) return Fail("scene \"" + scene + "\" did not load", EXIT_BROKEN_ASSET);
        std::int64_t frames = 0;
        while (bot.FramesOnResult() < 1 && frames < LEVEL_FRAME_BUDGET && !world.IsQuitRequested()) {
            step_frame();
            ++frames;
            if (const auto broken = BrokenLevel(world)) return Fail(*broken, EXIT_BROKEN_ASSET);
        }
        const Tamprig::LevelManager* lm = Tamprig::LevelManager::I;
        const Tamprig::LevelEntity* entity = lm ? lm->m_currentLevel.Get() : nullptr;
        const bool won = lm && lm->m_uiHandler && lm->m_uiHandler->IsWinUIShowing();
        const bool lost = lm && lm->m_uiHandler && lm->m_uiHandler->IsLoseUIShowing();
        if (!won && !lost) status = 1;
        std::printf("Level %d: %s, asset %s, %d of %zu piles, %lld frames\n", level,
                    won ? "won" : lost ? "lost" : "unfinished", entity ? entity->GetObject().GetName().c_str() : "none",
                    lm ? lm->m_pileCount : 0, entity ? entity->m_piles.size() : std::size_t{0}, static_cast<long long>(frames));
        std::fflush(stdout);
        // The next level is not loaded under an advert that is still on screen, nor before the
        // game has heard that it closed (the close reaches it on the frame after).
        const engine::ads::AdNetwork* network = engine::ads::AdNetwork::Find(world);
        bool waited = false;
        for (std::int64_t wait = 0; network && network->IsOverlayShowing() && wait < LEVEL_FRAME_BUDGET && !world.IsQuitRequested(); ++wait) {
            step_frame();
            waited = true;
        }
        if (waited) step_frame();
    }
    return status;
}

// The window of a windowed run, or the exit status when there can be none.
std::unique_ptr<engine::SdlWindow> OpenWindow(const RunOptions& options, int& exit_status) {
    auto opened = engine::SdlWindow::Open(
        {.width = options.window_size.first, .height = options.window_size.second, .fullscreen = options.fullscreen});
    if (opened.Ok()) {
        exit_status = 0;
        return std::move(opened).Value();
    }
    const engine::SdlWindow::OpenError& error = opened.Error();
    const bool headless_helps = error.kind == engine::SdlWindow::OpenError::Kind::NoDisplay;
    exit_status = Fail(error.message + (headless_helps ? "; run with --headless to play without one" : ""));
    return nullptr;
}

// The loading scene's start-up steps, run before the in-game scene is entered directly.
void RunLoaderSteps(engine::World& world) {
    const auto loader = engine::Resources::Of(world).LoadPrefab(GAME_LOADER);
    if (!loader.Ok()) {
        world.GetLog().Report("no game loader for a direct start: " + loader.Error());
        return;
    }
    world.Instantiate(*loader.Value());
}

int WriteScreenshot(engine::World& world, const std::filesystem::path& file) {
    const engine::Screen& screen = world.GetScreen();
    const auto written = engine::PngEncoder::WriteFile(engine::Renderer::Of(world).ReadPixels(0, 0, screen.Width(), screen.Height()), file);
    if (!written.Ok()) return Fail("--screenshot: " + written.Error(), 1);
    return 0;
}

}  // namespace

std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, int& exit_status) {
    RunOptions options;
    options.assets = VINTREL_DEFAULT_ASSETS;
    CLI::App app{"Vintrel: hold to drive the pile, let go at the right depth.", "vintrel"};
    app.set_version_flag("--version", std::string("vintrel ") + VINTREL_VERSION);
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window at a fixed frame time");
    std::string window;
    app.add_option("--window", window, "Window size in points, WxH (default 540x960)")->excludes(headless);
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen with the window")->excludes(headless);
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE when the run ends");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(WholeNumber(0, engine::ScriptedInput::MAX_FRAME));
    app.add_option("--dt", options.dt, "Fixed frame time in seconds for headless runs")->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--input", options.input, "Scripted pointer input file");
    app.add_option("--trace", options.trace, "Write a JSON-lines trace to FILE, or - for standard output");
    app.add_option("--data-dir", options.data_dir, "Folder for stored data (default $XDG_DATA_HOME/vintrel)");
    app.add_option("--assets", options.assets, "Assets folder");
    app.add_option("--scene", options.scene, "Scene to start in (default: the first in Settings/Scenes)");
    app.add_option("--level", options.level, "Store N as the level to play before the first frame")
        ->check(WholeNumber(0, Tamprig::UserData::MAX_LEVEL));
    app.add_option("--seed", options.seed, "Seed of the random source")->check(WholeNumber(0, MAX_SEED));
    app.add_option("--autoplay", options.autoplay, "Play as a bot: good, great, perfect, fail, over or random (an --input script adds its events to the bot's)")
        ->check(CLI::IsMember({"good", "great", "perfect", "fail", "over", "random"}));
    std::string levels;
    auto* levels_option = app.add_option("--levels", levels, "With --autoplay: play levels A-B one after another");
    levels_option->needs("--autoplay")->excludes("--level");
    app.add_option("--crosspromo-url", options.crosspromo_url, "Fetch the cross-promotion catalogue from this http(s) folder URL");
    app.add_flag("--validate-levels", options.validate_levels, "Check every level asset, name each broken one and why");
    // Read before this parser runs (they set up services the world is made with), listed here for --help.
    app.footer(
        "More options:\n"
        "  --stats               Print the level funnel from the data folder's analytics and exit\n"
        "  --remote-delay S      Seconds before the remote settings arrive (default 1)\n"
        "  --ui-demo PAGE|list   Open one page of the toolkit UI root over the in-game scene\n"
        "  --ads MODE            How shown adverts go: watch, close, fail, nofill or manual\n"
        "  --ad-latency S        Seconds an advert takes to load (default 0.5)\n"
        "  --ad-fill RATE        Chance (0-1) that an advert load is filled, drawn from --seed\n"
        "  --ad-report-order O   How a watched rewarded advert reports: reward-close, close-reward, twice, late\n"
        "                        or late:S (the reward S seconds after the close)");

    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        exit_status = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", app.version().c_str());
        exit_status = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vintrel: %s\nRun with --help for the options.\n", e.what());
        exit_status = EXIT_USAGE;
        return std::nullopt;
    }
    if (!levels.empty()) {
        const auto range = ParsePair(levels, '-', 0, Tamprig::UserData::MAX_LEVEL);
        if (!range || range->second < range->first) {
            std::fprintf(stderr, "vintrel: --levels: expected A-B with 0 <= A <= B <= %d, got '%s'\n",
                         Tamprig::UserData::MAX_LEVEL, levels.c_str());
            exit_status = EXIT_USAGE;
            return std::nullopt;
        }
        options.levels = std::pair{static_cast<int>(range->first), static_cast<int>(range->second)};
    }
    if (!window.empty()) {
        const auto size = ParsePair(window, 'x', 1, MAX_WINDOW_SIDE);
        if (!size) {
            std::fprintf(stderr, "vintrel: --window: expected WxH in points from 1 to %llu, like 540x960, got '%s'\n",
                         static_cast<unsigned long long>(MAX_WINDOW_SIDE), window.c_str());
            exit_status = EXIT_USAGE;
            return std::nullopt;
        }
        options.window_size = {static_cast<int>(size->first), static_cast<int>(size->second)};
    }
    return options;
}

std::optional<std::string> DefaultScene(const std::filesystem::path& assets, std::string& error) {
    const auto file = assets / "Settings" / "Scenes.json";
    auto parsed = engine::Resources::ParseJsonFile(file);
    if (!parsed.Ok()) {
        error = parsed.Error();
        return std::nullopt;
    }
    nlohmann::json& doc = parsed.Value();
    const auto& scenes = doc["scenes"];
    if (!doc.is_object() || !scenes.is_array() || scenes.empty() || !scenes[0].is_string()) {
        error = file.string() + ": expected {\"scenes\": [\"FirstScene\", ...]}";
        return std::nullopt;
    }
    return scenes[0].get<std::string>();
}

int Run(const std::vector<std::string>& args) {
    int exit_status = 0;
    std::vector<std::string> game_args = args;
    const auto analytics = AnalyticsOptions::Take(game_args, exit_status);
    if (!analytics) return exit_status;
    UiDemo ui_demo;
    if (const auto status = ui_demo.TakeOption(game_args)) return *status;
    auto ad_options = AdOptions::Extract(game_args);
    if (auto* error = std::get_if<std::string>(&ad_options)) return Fail(*error);
    auto parsed = ParseOptions(game_args, exit_status);
    if (!parsed) return exit_status;
    const RunOptions& options = *parsed;
    if (analytics->stats) return Stats::Run(options.data_dir, std::cout, std::cerr);

    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec)) return Fail("assets folder " + options.assets.string() + " not found");
    if (options.validate_levels) return Tamprig::LevelValidator::Run(options.assets, {}, std::cout);

    std::string scene_name;
    if (options.scene) {
        scene_name = *options.scene;
    } else if (options.level || options.levels || options.autoplay || ui_demo.IsRequested()) {
        scene_name = INGAME_SCENE;
    } else {
        std::string error;
        auto name = DefaultScene(options.assets, error);
        if (!name) return Fail(error);
        scene_name = *name;
    }

    engine::GameWorld::Settings settings;
    settings.assets_root = options.assets;
    settings.seed = options.seed;
    settings.fixed_frame_time = options.headless ? options.dt : 0.0f;

    std::vector<std::unique_ptr<engine::InputSource>> inputs;
    AutoplayInput* bot = nullptr;
    if (options.autoplay) {
        auto input = std::make_unique<AutoplayInput>(*AutoplayInput::ParseMode(*options.autoplay), options.seed);
        bot = input.get();
        // With a script beside the bot, the script answers the revive offer.
        bot->SetDeclinesRevive(!options.input);
        inputs.push_back(std::move(input));
    }
    if (options.input) {
        auto script = engine::ScriptedInput::Load(*options.input);
        if (!script.Ok()) return Fail(script.Error());
        inputs.push_back(std::make_unique<engine::ScriptedInput>(std::move(script).Value()));
    }
    if (inputs.size() == 1) settings.input = std::move(inputs.front());
    if (inputs.size() > 1) settings.input = std::make_unique<engine::CombinedInput>(std::move(inputs));

    auto data = engine::DataFolder::Resolve(options.data_dir);
    std::string prefs_error;
    if (data.Ok()) {
        auto prefs = engine::SqlitePrefs::Open(data.Value() / "prefs.db");
        prefs_error = prefs->OpenNotice();
        settings.prefs = std::move(prefs);
    } else {
        prefs_error = data.Error();
    }
    if (options.headless) settings.device = std::make_unique<engine::HeadlessDevice>();
    else settings.device = std::make_unique<engine::SystemDevice>();

    // The window outlives the world: the renderer's GL objects die with the world, in its context.
    std::unique_ptr<engine::SdlWindow> window;
    engine::SdlInput* window_input = nullptr;
    engine::GlRenderer* gl = nullptr;
    if (!options.headless) {
        int status = 0;
        window = OpenWindow(options, status);
        if (!window) return status;
        engine::SdlWindow* shown = window.get();
        std::unique_ptr<engine::GlRenderer> renderer;
        try {
            renderer = std::make_unique<engine::GlRenderer>([shown] { shown->SwapBuffers(); }, [shown] { return shown->DrawableSize(); });
        } catch (const std::runtime_error& e) {
            return Fail(std::string("cannot draw with ") + window->DescribeContext() + ": " + e.what());
        }
        gl = renderer.get();
        settings.renderer = std::move(renderer);
        // A script or the bot stands in for the mouse; otherwise the window is the input.
        if (!settings.input) {
            auto input = std::make_unique<engine::SdlInput>();
            window_input = input.get();
            settings.input = std::move(input);
        }
    }

    engine::GameWorld world(std::move(settings));
    engine::AudioDevice::Of(world).SetOpener(&engine::OpenAlOutput::Open);
    analytics->Install(world, data);
    std::get<AdOptions>(ad_options).Install(world, options.headless, options.seed);
    // Windowed runs may reach the network; headless ones keep the offline null service.
    if (!options.headless) engine::net::Web::Install(world, std::make_unique<engine::net::CurlWeb>());
    if (data.Ok()) engine::DataPath::Set(world, data.Value());
    if (options.crosspromo_url) {
        if (auto error = Vask::CrossPromoSettings::SetFolderUrl(world, *options.crosspromo_url)) return Fail(*error);
        // Naming a catalogue server is asking to reach it, headless too.
        if (options.headless) engine::net::Web::Install(world, std::make_unique<engine::net::CurlWeb>());
    }
    if (window) world.GetScreen().SetSize(window->DrawableSize().x, window->DrawableSize().y);
    if (options.trace) {
        if (const auto opened = world.GetTrace().Open(*options.trace); !opened.Ok()) return Fail(opened.Error());
    }
    if (!prefs_error.empty()) world.GetLog().Report(prefs_error);
    if (options.level) engine::Prefs::Of(world).SetInt(LAST_LEVEL_KEY, *options.level);
    if (scene_name == INGAME_SCENE) RunLoaderSteps(world);

    auto report = RunReport::FromEnvironment();
    if (report && gl) gl->SetCountFragments(report->CountsFragments());
    FrameClock clock;
    std::int64_t frames_run = 0;
    auto step_frame = [&] {
        if (!window) {
            world.Step();
        } else {
            window->PumpEvents(world, window_input);
            const int fps = world.GetTime().TargetFrameRate() > 0 ? world.GetTime().TargetFrameRate() : 60;
            world.Step(clock.Next(fps));
            if (report) {
                report->CountDrawCalls(gl->GetLastDrawCalls());
                if (report->CountsFragments()) {
                    const glm::ivec2 size = window->DrawableSize();
                    report->CountFragments(gl->GetLastFragments(), std::int64_t{size.x} * size.y);
                }
                report->FramePresented();
            }
        }
        if (report && frames_run == 0) report->FirstFramePresented();
        if (report)
            for (std::size_t i = 0; i < world.GetSceneCount(); ++i) report->ScenePresented(world.GetScene(i).GetName());
        ++frames_run;
    };
    auto finish = [&](int status) {
        engine::Prefs::Of(world).Save();
        if (report) report->Finish(frames_run, clock.LateFrames());
        if (status == 0 && options.screenshot) return WriteScreenshot(world, *options.screenshot);
        return status;
    };

    if (options.levels) return finish(PlayLevels(world, *bot, options, scene_name, step_frame));
    if (!engine::SceneManager::Of(world).LoadScene(scene_name)) return Fail("cannot start: scene \"" + scene_name + "\" did not load");
    if (ui_demo.IsRequested())
        if (const int status = ui_demo.Open()) return status;

    try {
        for (std::int64_t frame = 0; !world.IsQuitRequested(); ++frame) {
            if (options.frames && frame >= *options.frames) break;
            // A bot's run ends a second after its result screen came up, unless it was told
            // how many frames to run.
            if (bot && !options.frames && bot->FramesOnResult() >= RESULT_FRAMES) break;
            step_frame();
            if (const auto broken = BrokenLevel(world)) {
                engine::Prefs::Of(world).Save();
                return Fail(*broken, EXIT_BROKEN_ASSET);
            }
        }
    } catch (const engine::InputTargetError& e) {
        engine::Prefs::Of(world).Save();
        return Fail(e.what(), EXIT_INPUT);
    }
    return finish(0);
}

}  // namespace vintrel
