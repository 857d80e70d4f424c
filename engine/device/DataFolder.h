#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps what must survive a restart (preferences, downloads).
class DataFolder {
public:
    struct Result {
        std::filesystem::path path; // empty only when no location could be determined
        std::string error;          // empty when the folder exists
    };

    static constexpr const char* APP_FOLDER = "vintrel";

    DataFolder() = delete;

    // `override_dir` if given, else $XDG_DATA_HOME/vintrel (when absolute, as XDG requires),
    // else $HOME/.local/share/vintrel. Creates the folder.
    static Result Resolve(std::optional<std::filesystem::path> override_dir);
};

} // namespace engine
