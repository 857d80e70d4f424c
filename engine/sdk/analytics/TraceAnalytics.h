#pragma once

#include <map>
#include <string>

#include "engine/sdk/analytics/Analytics.h"

namespace engine {

class World;

/// Analytics that writes every event to the world's trace as "analytics" (kind "progression"
/// with status and id, or kind "design" with id) and serves remote values from a map that
/// stays empty, and not ready, until SetRemoteConfigs fills it.
class TraceAnalytics : public Analytics {
public:
    explicit TraceAnalytics(World& world) : m_world(world) {}

    void Initialize() override { m_initialized = true; }
    bool IsInitialized() const override { return m_initialized; }

    void AddProgressionEvent(ProgressionStatus status, std::string_view id) override;
    void AddDesignEvent(std::string_view id) override;

    bool IsRemoteConfigsReady() const override { return m_remoteReady; }
    std::string GetRemoteConfigsStringValue(std::string_view key, std::string_view default_value) const override;

    /// The remote values have arrived with these contents.
    void SetRemoteConfigs(std::map<std::string, std::string, std::less<>> values);

private:
    World& m_world;  // the owner of this service
    bool m_initialized = false;
    bool m_remoteReady = false;
    std::map<std::string, std::string, std::less<>> m_remote;
};

}  // namespace engine
