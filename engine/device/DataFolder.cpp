#include "engine/device/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG asks to ignore an empty or relative value.
    if (xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / DataFolder::APP_FOLDER;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / DataFolder::APP_FOLDER;
    }
    return std::nullopt;
}

}  // namespace

Result<fs::path> DataFolder::Resolve(std::optional<fs::path> override_dir) {
    if (override_dir && override_dir->empty()) {
        return Fail("The data folder given is empty.");
    }
    std::optional<fs::path> path = override_dir ? std::move(override_dir) : FromEnvironment();
    if (!path) {
        return Fail("No data folder: neither XDG_DATA_HOME nor HOME is set.");
    }
    std::error_code ec;
    const bool existed = fs::exists(*path, ec);
    fs::create_directories(*path, ec);
    // Progress and session ids are nobody else's business: a folder we make is ours alone.
    if (!ec && !existed) fs::permissions(*path, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!ec && !fs::is_directory(*path, ec)) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        return Fail("Data folder \"" + path->string() + "\" could not be created (" + ec.message() + ").");
    }
    return *std::move(path);
}

}  // namespace engine
