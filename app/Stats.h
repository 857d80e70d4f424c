#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/sqlite/AnalyticsStore.h"
#include "src/game/UIHandler.h"

namespace vintrel {

/// `vintrel --stats`: the level funnel of every run stored in the data folder's analytics
/// database — per level the starts, completions, failures, completion rate and revives.
class Stats {
public:
    /// Design event of a revive granted after a loss: this prefix and the level id
    /// ("Revive_Level-3").
    static constexpr std::string_view REVIVE_PREFIX = Tamprig::UIHandler::REVIVE_EVENT_PREFIX;

    struct Level {
        std::string id;  // "Level-3"
        int starts = 0;
        int completes = 0;
        int fails = 0;
        int revives = 0;
        bool operator==(const Level&) const = default;
    };

    struct Funnel {
        std::vector<Level> levels;  // by level number; ids of another form after them, by name
        int sessions = 0;
    };

    static Funnel Build(const std::vector<engine::AnalyticsStore::Event>& events);
    static void Print(const Funnel& funnel, std::ostream& out);

    /// Prints the funnel of the data folder (`data_dir`, or the default one). No database yet
    /// prints a note and an empty funnel and succeeds (nothing was played there); a database
    /// that cannot be read is an error naming it (status 1), and the file is left as it is.
    static int Run(const std::optional<std::filesystem::path>& data_dir, std::ostream& out, std::ostream& err);
};

}  // namespace vintrel
