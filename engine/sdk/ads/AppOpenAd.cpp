#include "engine/sdk/ads/AppOpenAd.h"

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/internal/AdNetworkCore.h"
#include "engine/sdk/ads/internal/AdSlot.h"

namespace engine::ads {

void AppOpenAd::Load(AdNetwork& network, const std::string& unit_id, AdOrientation orientation, const AdRequest&,
                     LoadCallback on_loaded) {
    auto slot = std::make_shared<AdSlot>(AdFormat::AppOpen, unit_id);
    std::weak_ptr<AdNetworkCore> core = network.GetCore();
    network.GetCore()->Load(
        slot, [slot, core, unit_id, orientation, on_loaded = std::move(on_loaded)](const std::optional<AdError>& error) {
            if (!on_loaded) return;
            if (error) return on_loaded(nullptr, error);
            on_loaded(std::unique_ptr<AppOpenAd>(new AppOpenAd(slot, core, unit_id, orientation)), std::nullopt);
        });
}

AppOpenAd::AppOpenAd(std::shared_ptr<AdSlot> slot, std::weak_ptr<AdNetworkCore> core, std::string unit_id,
                     AdOrientation orientation)
    : m_slot(std::move(slot)), m_core(std::move(core)), m_unitId(std::move(unit_id)), m_orientation(orientation) {}

AppOpenAd::~AppOpenAd() { Destroy(); }

bool AppOpenAd::IsLoaded() const { return m_slot->IsLoaded(); }

void AppOpenAd::Show() {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->Show(m_slot);
}

void AppOpenAd::Destroy() { m_slot->Destroy(); }

AdSignal<>& AppOpenAd::OnPresented() { return m_slot->opened; }
AdSignal<>& AppOpenAd::OnDismissed() { return m_slot->closed; }
AdSignal<const AdError&>& AppOpenAd::OnFailedToPresent() { return m_slot->failedToShow; }
AdSignal<>& AppOpenAd::OnImpression() { return m_slot->impression; }
AdSignal<const AdValue&>& AppOpenAd::OnPaid() { return m_slot->paid; }

}  // namespace engine::ads
