#include "src/ads/VaskAdsEntity.h"

#include "engine/core/World.h"
#include "src/ads/VaskAdsHandler.h"

void VaskAdsEntity::OnInterstitialEnd() {
    if (!engine::World::Current() || !Vask::Singleton<VaskAdsHandler>::bInstalled()) return;
    if (VaskAdsHandler* handler = Vask::Singleton<VaskAdsHandler>::Instance()) handler->ResetTimer(0);
}
