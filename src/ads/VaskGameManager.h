#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "src/ads/VideoResult.h"

namespace Vask {

/// Turns the orchestrator's rewarded-video result into one callback per request: ShowVideoAds
/// starts the video, the frame loop watches the orchestrator's result, and the callback hears it
/// 0.1 s of game time after the video has finished (so a reward reported just after the close
/// still counts). Also holds the hooks of the purchase side, which no store feeds.
class VaskGameManager : public engine::Component {
public:
    /// Hears the collected result; the reward was earned when `result.IsShown()`.
    using OnRewaredCallBack = std::function<void(VideoResult result)>;

    /// The current manager; set when created, cleared when that manager is destroyed.
    static VaskGameManager* I;

    /// Not read.
    bool m_isAutoPurchasing = true;
    /// A restore of purchases is running: purchases are then not reported to analytics.
    bool m_restoring = false;
    /// The `p` of the request being waited for; -1 when none. Not read.
    int m_videoAdsPosition = -1;
    /// The `extraData` of that request; -1 when none. Not read.
    int m_videoAdsExtraData = -1;
    /// A rewarded video was started and its result is not yet delivered.
    bool m_waittingForVideo = false;
    /// Seconds of game time since the orchestrator first reported the video finished.
    float m_timeSinceFinished = 0;
    /// The callback of the pending request.
    OnRewaredCallBack m_rewaredCallBack;

    /// Starts a rewarded video for `callBack`; false (and the callback is never called) when no
    /// video is loaded. A new request replaces the callback of a pending one.
    virtual bool ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack);
    /// A rewarded video is being shown or awaited.
    bool IsShowingAds() const { return m_waittingForVideo; }

    virtual void PurchaseFailed(const std::string& productID, const std::string& err);
    virtual void PurchaseSuccessed(const std::string& productID, int amount);
    virtual void TransactionsRestored(bool success);

    /// No store is connected: nothing can be bought.
    static bool BuyProduct(const std::string& productID);
    static void RestorePurchases() {}

protected:
    void OnCreate() override;
    void OnStart() override {}
    void OnUpdate() override;
    void OnDestroy() override;
    /// Delivers the result: the orchestrator's result reset, a new video requested, the
    /// interstitial timer restarted, then the callback.
    virtual void OnRewared(VideoResult result);

private:
    // The store's events; RegisterIAPCallBack connects them to nothing.
    void OnPurchaseFailed(const std::string& productID, const std::string& err);
    void OnPurchaseSuccessed(const std::string& productID, int amount);
    void OnTransactionsRestored(bool success);
    void RegisterIAPCallBack() {}
};

}  // namespace Vask
