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
        VaskAdsGARemoteCfgs::UpdateConfigs();
    }
    world.Destroy(GetObject());
}

}  // namespace vintrel
