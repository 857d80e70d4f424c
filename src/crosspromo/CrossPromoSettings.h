#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace Vask {

/// Where the catalogue and the videos are fetched from: a folder on a web site.
///
/// - The asset "Settings/CrossPromotion" gives `"host": "name[:port]"`,
/// `"folder": "a/b"` and
///   `"scheme": "https"` (or "http"). An empty host (as shipped) or no asset
///   means nothing is fetched; the log says so once a run. A broken setting is
///   reported once.
/// - SetFolderUrl (the `--crosspromo-url` option) takes the place of the asset
/// for a run.
class CrossPromoSettings {
public:
    static constexpr std::string_view SETTINGS_PATH = "Settings/CrossPromotion";

    CrossPromoSettings() = delete;

    /// The folder's URL without a trailing '/', or nothing (logged once a run).
    static std::optional<std::string> FolderUrl(engine::World& world);
    /// An http or https URL of the folder; anything else is refused with a
    /// message.
    static std::optional<std::string> SetFolderUrl(engine::World& world, std::string url);
};

}  // namespace Vask
