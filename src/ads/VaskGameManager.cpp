#include "src/ads/VaskGameManager.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/ads/VaskAdsHandler.h"

namespace Vask {

VaskGameManager* VaskGameManager::I = nullptr;

void VaskGameManager::OnCreate() {
    I = this;
    m_rewaredCallBack = nullptr;
}

void VaskGameManager::OnDestroy() {
    if (I == this) I = nullptr;
}

bool VaskGameManager::ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) {
    m_rewaredCallBack = std::move(callBack);
    m_videoAdsPosition = -1;
    m_videoAdsExtraData = -1;
    m_timeSinceFinished = 0;
    VaskAdsHandler* ads = Singleton<VaskAdsHandler>::Instance();
    if (!ads || !ads->IsRewardBasedVideoLoaded()) return false;
    m_waittingForVideo = true;
    m_videoAdsPosition = p;
    m_videoAdsExtraData = extraData;
    ads->ShowRewardBasedVideo(false);
    return true;
}

void VaskGameManager::OnUpdate() {
    if (!m_waittingForVideo) return;
    VaskAdsHandler* ads = Singleton<VaskAdsHandler>::Instance();
    if (!ads) return;
    if (ads->IsRewaredVideoFinished()) {
        // Counted before this frame's step is added: a reward reported within 0.1 s after the
        // close still reaches the result.
        if (m_timeSinceFinished >= 0.1f) OnRewared(ads->m_videoResult);
        m_timeSinceFinished += GetWorld().GetTime().DeltaTime();
    } else {
        m_timeSinceFinished = 0;
    }
}

void VaskGameManager::OnRewared(VideoResult result) {
    m_videoAdsPosition = -1;
    m_videoAdsExtraData = -1;
    m_waittingForVideo = false;
    if (VaskAdsHandler* ads = Singleton<VaskAdsHandler>::Instance()) {
        ads->ResetRewardedVideoFlags();
        ads->RequestRewaredVideo();
        ads->ResetTimer(0);
    }
    GetWorld().TraceEvent("rewarded", {{"what", "result"}, {"success", result.IsShown()}});
    // Taken out first: the callback may start the next request with a callback of its own.
    OnRewaredCallBack callBack = std::exchange(m_rewaredCallBack, nullptr);
    if (callBack) callBack(result);
}

void VaskGameManager::PurchaseFailed(const std::string&, const std::string&) { GetWorld().GetLog().Info("OnPurchaseFailed"); }

void VaskGameManager::PurchaseSuccessed(const std::string&, int) { GetWorld().GetLog().Info("OnPurchaseSuccessed"); }

void VaskGameManager::TransactionsRestored(bool) { GetWorld().GetLog().Info("OnTransactionsRestored"); }

bool VaskGameManager::BuyProduct(const std::string&) { return false; }

void VaskGameManager::OnPurchaseFailed(const std::string& productID, const std::string& err) { PurchaseFailed(productID, err); }

void VaskGameManager::OnPurchaseSuccessed(const std::string& productID, int amount) {
    PurchaseSuccessed(productID, amount);
    if (!m_restoring) engine::Analytics::Of(GetWorld()).AddDesignEvent("IAP_" + productID);
}

void VaskGameManager::OnTransactionsRestored(bool success) {
    TransactionsRestored(success);
    m_restoring = false;
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::VaskGameManager)
