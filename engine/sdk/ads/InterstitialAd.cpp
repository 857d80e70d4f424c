#include "engine/sdk/ads/InterstitialAd.h"

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/AdNetworkCore.h"
#include "engine/sdk/ads/AdSlot.h"

namespace engine::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unit_id)
    : m_slot(std::make_shared<AdSlot>(AdFormat::Interstitial, unit_id)), m_core(network.GetCore()), m_unitId(std::move(unit_id)) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest&) {
    const AdSlot::State state = m_slot->GetState();
    if (state == AdSlot::State::Loaded || state == AdSlot::State::Shown || state == AdSlot::State::Destroyed) return;
    if (auto core = m_core.lock()) core->Load(m_slot);
}

bool InterstitialAd::IsLoaded() const { return m_slot->IsLoaded(); }

void InterstitialAd::Show() {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->Show(m_slot);
}

void InterstitialAd::Destroy() { m_slot->Destroy(); }

AdSignal<>& InterstitialAd::OnLoaded() { return m_slot->loaded; }
AdSignal<const AdError&>& InterstitialAd::OnFailedToLoad() { return m_slot->failedToLoad; }
AdSignal<>& InterstitialAd::OnOpening() { return m_slot->opened; }
AdSignal<>& InterstitialAd::OnClosed() { return m_slot->closed; }
AdSignal<const AdError&>& InterstitialAd::OnFailedToShow() { return m_slot->failedToShow; }
AdSignal<>& InterstitialAd::OnImpression() { return m_slot->impression; }
AdSignal<const AdValue&>& InterstitialAd::OnPaid() { return m_slot->paid; }

}  // namespace engine::ads
