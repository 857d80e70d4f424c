#include "engine/sdk/ads/RewardedAd.h"

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/AdNetworkCore.h"
#include "engine/sdk/ads/AdSlot.h"

namespace engine::ads {

RewardedAd::RewardedAd(AdNetwork& network, std::string unit_id)
    : m_slot(std::make_shared<AdSlot>(AdFormat::Rewarded, unit_id)), m_core(network.GetCore()), m_unitId(std::move(unit_id)) {}

RewardedAd::~RewardedAd() { Destroy(); }

void RewardedAd::LoadAd(const AdRequest&) {
    const AdSlot::State state = m_slot->GetState();
    if (state == AdSlot::State::Loaded || state == AdSlot::State::Shown || state == AdSlot::State::Destroyed) return;
    if (auto core = m_core.lock()) core->Load(m_slot);
}

bool RewardedAd::IsLoaded() const { return m_slot->IsLoaded(); }

void RewardedAd::Show() {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->Show(m_slot);
}

void RewardedAd::Destroy() { m_slot->Destroy(); }

AdSignal<>& RewardedAd::OnLoaded() { return m_slot->loaded; }
AdSignal<const AdError&>& RewardedAd::OnFailedToLoad() { return m_slot->failedToLoad; }
AdSignal<>& RewardedAd::OnOpening() { return m_slot->opened; }
AdSignal<>& RewardedAd::OnClosed() { return m_slot->closed; }
AdSignal<const AdError&>& RewardedAd::OnFailedToShow() { return m_slot->failedToShow; }
AdSignal<>& RewardedAd::OnImpression() { return m_slot->impression; }
AdSignal<const AdValue&>& RewardedAd::OnPaid() { return m_slot->paid; }
AdSignal<const Reward&>& RewardedAd::OnUserEarnedReward() { return m_slot->reward; }

}  // namespace engine::ads
