#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"

namespace engine {

class Log;
class Resources;
class World;

/// The project's sorting layers, back to front, from the asset "Settings/SortingLayers"
/// (a JSON array of names that includes "Default"). Without the asset there is only
/// "Default"; a broken asset is reported and leaves only "Default" as well.
class SortingLayers {
public:
    static constexpr std::string_view ASSET_PATH = "Settings/SortingLayers";
    static constexpr std::string_view DEFAULT_LAYER = "Default";

    /// The world's layers, read from its resources on first use.
    static SortingLayers& Of(World& world);

    /// Just "Default", until Load or SetNames.
    SortingLayers();

    /// Reads the asset; reports a broken one to `log`, which also hears of unknown names later
    /// (so it must outlive the layers, as the world's log does).
    void Load(Resources& resources, const Log& log);
    /// Takes the names of a JSON array; on failure nothing changes.
    Result<void> SetNames(const nlohmann::json& names);

    const std::vector<std::string>& GetNames() const { return m_names; }
    int GetDefaultIndex() const { return m_defaultIndex; }
    /// The index of a layer, or nothing for a name not in the list.
    std::optional<int> Find(std::string_view name) const;
    /// The index of a layer; an unknown name is reported once and sorts as "Default".
    int IndexOf(std::string_view name) const;

private:
    std::vector<std::string> m_names;
    int m_defaultIndex = 0;
    bool m_loaded = false;
    const Log* m_log = nullptr;
    mutable std::vector<std::string> m_reported;  // unknown names already reported
};

}  // namespace engine
