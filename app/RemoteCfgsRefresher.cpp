#include "app/RemoteCfgsRefresher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/ads/VaskAdsGARemoteCfgs.h"
#include "src/ads/VaskAdsHandler.h"

namespace vintrel {

void RemoteCfgsRefresher::OnUpdate() {
    engine::World& world = GetWorld();
    if (!VaskAdsGARemoteCfgs::IsUpToDate()) {
        if (!engine::Analytics::Of(world).IsRemoteConfigsReady()) return;
        if (!Vask::Singleton<VaskAdsHandler>::bInstalled()) return;
        // Each level run is a new controller; a failed try waits for the next one.
        if (m_failed && (m_failedIn || !Tamprig::LevelManager::I)) return;
        VaskAdsGARemoteCfgs::UpdateConfigs();
        if (!VaskAdsGARemoteCfgs::IsUpToDate()) {
            m_failed = true;
            m_failedIn.Reset(Tamprig::LevelManager::I);
            return;
        }
    }
    world.Destroy(GetObject());
}

}  // namespace vintrel
