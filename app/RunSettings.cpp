#include "app/RunSettings.h"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "app/AutoplayInput.h"
#include "app/RunExit.h"
#include "engine/assets/Resources.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/input/CombinedInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SystemDevice.h"
#include "engine/store/sqlite/SqlitePrefs.h"

namespace vintrel {

int RunSettings::Read(const RunOptions& options) {
    if (const int status = ReadScene(options)) return status;
    world.assets_root = options.assets;
    world.seed = options.seed;
    world.fixed_frame_time = options.headless ? options.dt : 0.0f;
    if (const int status = ReadInput(options)) return status;
    OpenPrefs(options);
    if (options.headless) world.device = std::make_unique<engine::HeadlessDevice>();
    else world.device = std::make_unique<engine::SystemDevice>();
    return 0;
}

int RunSettings::ReadScene(const RunOptions& options) {
    if (options.scene) {
        scene = *options.scene;
    } else if (options.level || options.levels || options.autoplay || options.ui_demo.IsRequested()) {
        scene = INGAME_SCENE;
    } else {
        std::string error;
        auto name = DefaultScene(options.assets, error);
        if (!name) return RunExit::Fail(error);
        scene = *name;
    }
    return 0;
}

int RunSettings::ReadInput(const RunOptions& options) {
    std::vector<std::unique_ptr<engine::InputSource>> inputs;
    if (options.autoplay) {
        auto input = std::make_unique<AutoplayInput>(*AutoplayInput::ParseMode(*options.autoplay), options.seed);
        bot = input.get();
        // With a script beside the bot, the script answers the revive offer.
        bot->SetDeclinesRevive(!options.input);
        inputs.push_back(std::move(input));
    }
    if (options.input) {
        auto script = engine::ScriptedInput::Load(*options.input);
        if (!script.Ok()) return RunExit::Fail(script.Error());
        inputs.push_back(std::make_unique<engine::ScriptedInput>(std::move(script).Value()));
    }
    if (inputs.size() == 1) world.input = std::move(inputs.front());
    if (inputs.size() > 1) world.input = std::make_unique<engine::CombinedInput>(std::move(inputs));
    return 0;
}

void RunSettings::OpenPrefs(const RunOptions& options) {
    data = engine::DataFolder::Resolve(options.data_dir);
    if (!data.Ok()) {
        prefs_error = data.Error();
        return;
    }
    auto prefs = engine::SqlitePrefs::Open(data.Value() / "prefs.db");
    prefs_error = prefs->OpenNotice();
    world.prefs = std::move(prefs);
}

std::optional<std::string> RunSettings::DefaultScene(const std::filesystem::path& assets, std::string& error) {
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

}  // namespace vintrel
