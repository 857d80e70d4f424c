#include "engine/sdk/ads/FullScreenAd.h"

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/internal/AdNetworkCore.h"
#include "engine/sdk/ads/internal/AdSlot.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(AdFormat format, AdNetwork& network, std::string unit_id)
    : m_slot(std::make_shared<AdSlot>(format, unit_id)), m_core(network.GetCore()), m_unitId(std::move(unit_id)) {}

FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::LoadAd(const AdRequest&) {
    const AdSlot::State state = m_slot->GetState();
    if (state == AdSlot::State::Loaded || state == AdSlot::State::Shown || state == AdSlot::State::Destroyed) return;
    if (auto core = m_core.lock()) core->Load(m_slot);
}

bool FullScreenAd::IsLoaded() const { return m_slot->IsLoaded(); }

void FullScreenAd::Show() {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->Show(m_slot);
}

void FullScreenAd::Destroy() { m_slot->Destroy(); }

AdSignal<>& FullScreenAd::OnLoaded() { return m_slot->loaded; }
AdSignal<const AdError&>& FullScreenAd::OnFailedToLoad() { return m_slot->failedToLoad; }
AdSignal<>& FullScreenAd::OnOpening() { return m_slot->opened; }
AdSignal<>& FullScreenAd::OnClosed() { return m_slot->closed; }
AdSignal<const AdError&>& FullScreenAd::OnFailedToShow() { return m_slot->failedToShow; }
AdSignal<>& FullScreenAd::OnImpression() { return m_slot->impression; }
AdSignal<const AdValue&>& FullScreenAd::OnPaid() { return m_slot->paid; }

}  // namespace engine::ads
