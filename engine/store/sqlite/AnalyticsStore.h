#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

namespace detail {
struct AnalyticsDatabase;
}  // namespace detail

/// The analytics events of every run, appended to one SQLite file. Each append is its own
/// committed transaction. The events are the studio's record, so nothing here ever deletes or
/// rewrites one: a file that is not this store's (corrupt, another program's, a newer schema)
/// is moved aside with its bytes as they were and a fresh store starts, so later sessions store
/// their events again; a file the environment refuses (busy, read-only) is left where it is.
class AnalyticsStore {
public:
    enum class Kind { Progression, Design };

    struct Event {
        std::string session;       // the run that sent it
        std::int64_t time_ms = 0;  // Unix time in milliseconds
        Kind kind = Kind::Design;
        std::string status;  // progression only: "start", "complete", "fail"
        std::string id;      // "Level-3", "IAP_NO_ADS"
        bool operator==(const Event&) const = default;
    };

    static constexpr int SCHEMA_VERSION = 1;

    /// Opens the store for appending, creating the file (and its folder) when absent. The error
    /// names the file and what was wrong; a file moved aside for a fresh store is told by
    /// OpenNotice().
    static Result<std::unique_ptr<AnalyticsStore>> Open(const std::filesystem::path& file);
    /// Every stored event in the order they were stored, or none when there is no file; never
    /// writes to the file or creates it.
    static Result<std::optional<std::vector<Event>>> Read(const std::filesystem::path& file);

    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    /// Stores one event; on failure returns SQLite's reason and stores nothing.
    std::string Append(const Event& event);
    const std::filesystem::path& File() const { return m_file; }
    /// What happened to an unreadable file on the way to this store; empty when nothing did.
    const std::string& OpenNotice() const { return m_openNotice; }

    static std::string_view KindName(Kind kind);

private:
    AnalyticsStore(std::filesystem::path file, std::unique_ptr<detail::AnalyticsDatabase> database);

    const std::filesystem::path m_file;
    const std::unique_ptr<detail::AnalyticsDatabase> m_database;
    std::string m_openNotice;
};

}  // namespace engine
