#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "engine/app/GameWorld.h"
#include "engine/core/Result.h"
#include "engine/device/DataFolder.h"

namespace vintrel {

class AutoplayInput;

/// What a run reads before its world is made: the scene it starts in, the world's settings
/// (assets, seed, frame time, input, preferences store, device) and the data folder.
class RunSettings {
public:
    /// Level runs, bots and UI demos start here, past the logo and loading scenes.
    static constexpr const char* INGAME_SCENE = "IngameScene";
    static constexpr const char* LOADING_SCENE = "LoadingScene";

    /// Reads the settings of `options`: 0, or the exit status with the message printed when the
    /// run cannot start (no scene to start in, an input script that cannot be read).
    int Read(const RunOptions& options);

    /// The run starts past the logo scene (in the loading or the in-game scene), so the logo
    /// scene's loader steps are its to run.
    bool StartsPastTheLoader() const { return scene == INGAME_SCENE || scene == LOADING_SCENE; }

    std::string scene;
    engine::GameWorld::Settings world;
    /// The data folder; Read() resolves it once the input has been read.
    engine::Result<std::filesystem::path> data = engine::Fail("the data folder was not resolved");
    /// The scene a run starts in when none is named: the first of the assets' settings file.
    static std::optional<std::string> DefaultScene(const std::filesystem::path& assets, std::string& error);

    /// Why preferences are not stored, reported once the world has its log; empty when they are.
    std::string prefs_error;
    /// The bot of an --autoplay run, owned by the world's input; none otherwise.
    AutoplayInput* bot = nullptr;

private:
    int ReadScene(const RunOptions& options);
    int ReadInput(const RunOptions& options);
    void OpenPrefs(const RunOptions& options);
};

}  // namespace vintrel
