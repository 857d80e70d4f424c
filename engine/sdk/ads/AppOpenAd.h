#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

class AdNetwork;
class AdNetworkCore;
class AdSlot;

/// A full-screen advert shown when the application comes back to the foreground.
/// It exists only once loaded: Load answers with the advert or an error.
class AppOpenAd {
public:
    /// Called on the network's thread: the loaded advert, or nullptr and the error.
    using LoadCallback = std::function<void(std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    static void Load(AdNetwork& network, const std::string& unit_id, AdOrientation orientation, const AdRequest& request,
                     LoadCallback on_loaded);

    ~AppOpenAd();
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

    bool IsLoaded() const;
    void Show();
    void Destroy();
    AdOrientation GetOrientation() const { return m_orientation; }
    const std::string& GetAdUnitId() const { return m_unitId; }

    AdSignal<>& OnPresented();
    AdSignal<>& OnDismissed();
    AdSignal<const AdError&>& OnFailedToPresent();
    AdSignal<>& OnImpression();
    AdSignal<const AdValue&>& OnPaid();

private:
    AppOpenAd(std::shared_ptr<AdSlot> slot, std::weak_ptr<AdNetworkCore> core, std::string unit_id, AdOrientation orientation);

    std::shared_ptr<AdSlot> m_slot;
    std::weak_ptr<AdNetworkCore> m_core;  // adverts may outlive their network
    std::string m_unitId;
    AdOrientation m_orientation;
};

}  // namespace engine::ads
