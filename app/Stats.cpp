#include "app/Stats.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/device/DataFolder.h"
#include "engine/store/sqlite/SqliteAnalytics.h"

namespace vintrel {

namespace {

constexpr std::string_view LEVEL_PREFIX = "Level-";

// The number of a "Level-N" id, for ordering; none for ids of another form.
std::optional<long long> LevelNumber(std::string_view id) {
    if (!id.starts_with(LEVEL_PREFIX)) return std::nullopt;
    id.remove_prefix(LEVEL_PREFIX.size());
    long long number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return number;
}

bool LevelOrder(const Stats::Level& a, const Stats::Level& b) {
    const auto na = LevelNumber(a.id), nb = LevelNumber(b.id);
    if (na && nb && *na != *nb) return *na < *nb;
    if (na.has_value() != nb.has_value()) return na.has_value();
    return a.id < b.id;
}

std::string Rate(int completes, int starts) {
    return starts > 0 ? fmt::format("{:.1f}%", 100.0 * completes / starts) : std::string("-");
}

void PrintRow(std::ostream& out, const Stats::Level& row) {
    out << fmt::format("{:<12}{:>8}{:>11}{:>8}{:>12}{:>9}\n", row.id, row.starts, row.completes, row.fails,
                       Rate(row.completes, row.starts), row.revives);
}

}  // namespace

Stats::Funnel Stats::Build(const std::vector<engine::AnalyticsStore::Event>& events) {
    std::map<std::string, Level, std::less<>> levels;
    std::set<std::string, std::less<>> sessions;
    const auto level = [&](std::string_view id) -> Level& {
        auto it = levels.find(id);
        if (it == levels.end()) it = levels.emplace(std::string(id), Level{.id = std::string(id)}).first;
        return it->second;
    };
    for (const engine::AnalyticsStore::Event& event : events) {
        sessions.insert(event.session);
        if (event.kind == engine::AnalyticsStore::Kind::Design) {
            if (event.id.starts_with(REVIVE_PREFIX)) ++level(std::string_view(event.id).substr(REVIVE_PREFIX.size())).revives;
        } else if (event.status == "start") {
            ++level(event.id).starts;
        } else if (event.status == "complete") {
            ++level(event.id).completes;
        } else if (event.status == "fail") {
            ++level(event.id).fails;
        }
    }
    Funnel funnel;
    funnel.sessions = static_cast<int>(sessions.size());
    for (auto& [id, row] : levels) funnel.levels.push_back(std::move(row));
    std::sort(funnel.levels.begin(), funnel.levels.end(), LevelOrder);
    return funnel;
}

void Stats::Print(const Funnel& funnel, std::ostream& out) {
    out << fmt::format("{:<12}{:>8}{:>11}{:>8}{:>12}{:>9}\n", "level", "starts", "completed", "failed", "completion", "revives");
    Level total{.id = "total"};
    for (const Level& row : funnel.levels) {
        PrintRow(out, row);
        total.starts += row.starts;
        total.completes += row.completes;
        total.fails += row.fails;
        total.revives += row.revives;
    }
    PrintRow(out, total);
}

int Stats::Run(const std::optional<std::filesystem::path>& data_dir, std::ostream& out, std::ostream& err) {
    const auto data = engine::DataFolder::Resolve(data_dir);
    if (!data.Ok()) {
        err << "vintrel: --stats: " << data.Error() << "\n";
        return 1;
    }
    const std::filesystem::path file = data.Value() / engine::SqliteAnalytics::DATABASE_FILE;
    const auto read = engine::AnalyticsStore::Read(file);
    if (!read.Ok()) {
        err << "vintrel: --stats: " << read.Error() << "\n";
        return 1;
    }
    const std::vector<engine::AnalyticsStore::Event> events = read.Value().value_or(std::vector<engine::AnalyticsStore::Event>{});
    const Funnel funnel = Build(events);
    if (read.Value()) {
        out << "Level funnel of " << file.string() << ": " << events.size() << " events in " << funnel.sessions
            << (funnel.sessions == 1 ? " session\n" : " sessions\n");
    } else {
        out << "No analytics database at " << file.string() << " yet: no level has been played with this data folder.\n";
    }
    Print(funnel, out);
    return 0;
}

}  // namespace vintrel
