#include "engine/store/sqlite/SqliteAnalytics.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {

namespace {

std::string NewSessionId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
    return id;
}

std::int64_t SystemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

SqliteAnalytics::SqliteAnalytics(World& world, Settings settings)
    : m_world(world),
      m_trace(world),
      m_settings(std::move(settings)),
      m_sessionId(NewSessionId()),
      m_startTime(world.GetTime().UnscaledTime()) {
    auto opened = AnalyticsStore::Open(m_settings.data_folder / DATABASE_FILE);
    if (!opened.Ok()) m_world.GetLog().Report(opened.Error());
    else if (!opened.Value()->OpenNotice().empty()) m_world.GetLog().Report(opened.Value()->OpenNotice());
    if (opened.Ok()) m_store = std::move(opened).Value();
    ReadRemoteFile();
}

void SqliteAnalytics::ReadRemoteFile() const {
    m_nextRemoteRead = m_world.GetTime().UnscaledTime() + REMOTE_RETRY_SECONDS;
    auto remote = RemoteConfigFile::Load(m_settings.data_folder / REMOTE_CONFIG_FILE);
    if (remote.Ok()) {
        if (remote.Value()) m_remote = std::move(*remote.Value());
        return;
    }
    // The file is read again until it is right; the same fault is reported once.
    if (remote.Error() != m_lastRemoteError) m_world.GetLog().Report(remote.Error());
    m_lastRemoteError = remote.Error();
}

SqliteAnalytics::~SqliteAnalytics() = default;

void SqliteAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view id) {
    m_trace.AddProgressionEvent(status, id);
    Store(AnalyticsStore::Kind::Progression, EnumName(status), id);
}

void SqliteAnalytics::AddDesignEvent(std::string_view id) {
    m_trace.AddDesignEvent(id);
    Store(AnalyticsStore::Kind::Design, {}, id);
}

void SqliteAnalytics::Store(AnalyticsStore::Kind kind, std::string_view status, std::string_view id) {
    if (!m_store) return;
    const std::int64_t now = m_settings.clock ? m_settings.clock() : SystemClock();
    const std::string error = m_store->Append({m_sessionId, now, kind, std::string(status), std::string(id)});
    if (error.empty()) return;
    // One report, then the run goes on without storing rather than failing at every event.
    m_world.GetLog().Report("Analytics database \"" + m_store->File().string() + "\" could not be written (" + error +
                            "); further events of this session are not stored.");
    m_store.reset();
}

bool SqliteAnalytics::IsRemoteConfigsReady() const {
    const double now = m_world.GetTime().UnscaledTime();
    if (now - m_startTime < m_settings.remote_delay) return false;
    if (!m_remote && now >= m_nextRemoteRead) ReadRemoteFile();
    return m_remote.has_value();
}

std::string SqliteAnalytics::GetRemoteConfigsStringValue(std::string_view key, std::string_view default_value) const {
    if (!IsRemoteConfigsReady()) return std::string(default_value);
    const auto it = m_remote->find(key);
    return it != m_remote->end() ? it->second : std::string(default_value);
}

}  // namespace engine
