#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace engine {

// Where the game keeps what must survive a restart (preferences, downloads).
class DataFolder {
public:
    static constexpr const char* APP_FOLDER = "vintrel";

    DataFolder() = delete;

    // `override_dir` if given, else $XDG_DATA_HOME/vintrel (when absolute, as XDG requires),
    // else $HOME/.local/share/vintrel. Creates the folder; fails when no location can be
    // determined or the folder cannot be made.
    static Result<std::filesystem::path> Resolve(std::optional<std::filesystem::path> override_dir);
};

}  // namespace engine
