#include "engine/sdk/ads/internal/AdNetworkHost.h"

#include "engine/sdk/ads/internal/AdNetworkCore.h"

namespace engine::ads {

void AdNetworkHost::OnUpdate() {
    if (auto core = m_core.lock()) core->Frame();
}

void AdNetworkHost::OnApplicationPause(bool paused) {
    if (auto core = m_core.lock()) core->ApplicationPaused(paused);
}

}  // namespace engine::ads
