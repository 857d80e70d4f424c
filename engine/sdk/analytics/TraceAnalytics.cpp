#include "engine/sdk/analytics/TraceAnalytics.h"

#include "engine/core/World.h"

namespace engine {

void TraceAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view id) {
    m_world.TraceEvent("analytics", {{"kind", "progression"}, {"status", EnumName(status)}, {"id", id}});
}

void TraceAnalytics::AddDesignEvent(std::string_view id) { m_world.TraceEvent("analytics", {{"kind", "design"}, {"id", id}}); }

std::string TraceAnalytics::GetRemoteConfigsStringValue(std::string_view key, std::string_view default_value) const {
    const auto it = m_remote.find(key);
    return it != m_remote.end() ? it->second : std::string(default_value);
}

void TraceAnalytics::SetRemoteConfigs(std::map<std::string, std::string, std::less<>> values) {
    m_remote = std::move(values);
    m_remoteReady = true;
}

}  // namespace engine
