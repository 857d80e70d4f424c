#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/analytics/RemoteConfigFile.h"
#include "engine/sdk/analytics/TraceAnalytics.h"
#include "engine/store/sqlite/AnalyticsStore.h"

namespace engine {

class World;

/// The analytics stand-in of a real run: every event is traced as TraceAnalytics traces it and
/// appended to the store DATABASE_FILE in the data folder, stamped with this run's session id
/// and the wall-clock time. Remote values come from REMOTE_CONFIG_FILE in the data folder and
/// arrive `remote_delay` seconds of unscaled time after the service was made, as a real
/// service's answer would.
///
/// - No remote file: the service has not answered; no values arrive, so whatever the game
///   stored earlier stays in force. The file is looked for again every REMOTE_RETRY_SECONDS,
///   and one that appears later in the run arrives then.
/// - A malformed remote file: one error naming it; the values do not arrive until the file is
///   mended (it is read again as a missing one is).
/// - A database that cannot be used: one error naming it; the run goes on with tracing only and
///   the file is left untouched.
class SqliteAnalytics : public Analytics {
public:
    struct Settings {
        std::filesystem::path data_folder;
        /// Seconds of unscaled time until the remote values arrive.
        double remote_delay = DEFAULT_REMOTE_DELAY;
        /// Milliseconds of Unix time; the system clock when empty.
        std::function<std::int64_t()> clock;
    };

    static constexpr const char* DATABASE_FILE = "analytics.db";
    static constexpr const char* REMOTE_CONFIG_FILE = "remote_config.json";
    static constexpr double DEFAULT_REMOTE_DELAY = 1.0;
    /// Seconds of unscaled time between reads of a remote file that is missing or malformed.
    static constexpr double REMOTE_RETRY_SECONDS = 1.0;

    /// Opens the store and reads the remote file; problems go to the world's log as reports.
    SqliteAnalytics(World& world, Settings settings);
    ~SqliteAnalytics() override;

    void Initialize() override { m_trace.Initialize(); }
    bool IsInitialized() const override { return m_trace.IsInitialized(); }

    void AddProgressionEvent(ProgressionStatus status, std::string_view id) override;
    void AddDesignEvent(std::string_view id) override;

    bool IsRemoteConfigsReady() const override;
    std::string GetRemoteConfigsStringValue(std::string_view key, std::string_view default_value) const override;

    /// A new random id for every service, so every run is its own session.
    const std::string& GetSessionId() const { return m_sessionId; }
    /// Events are being written to the database.
    bool IsStoring() const { return m_store != nullptr; }

private:
    void Store(AnalyticsStore::Kind kind, std::string_view status, std::string_view id);
    /// Reads the remote file; sets m_remote once a well-formed one is there.
    void ReadRemoteFile() const;

    World& m_world;  // the owner of this service
    TraceAnalytics m_trace;
    const Settings m_settings;
    const std::string m_sessionId;
    std::unique_ptr<AnalyticsStore> m_store;  // null when not storing
    double m_startTime = 0;                   // unscaled time when the service was made
    // Looked up lazily from the const queries: the service's answer arrives when it arrives.
    /// The remote values, or none while the file is missing or malformed.
    mutable std::optional<RemoteConfigFile::Values> m_remote;
    mutable double m_nextRemoteRead = 0;
    mutable std::string m_lastRemoteError;
};

}  // namespace engine
