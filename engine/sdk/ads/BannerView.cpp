#include "engine/sdk/ads/BannerView.h"

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/internal/AdNetworkCore.h"
#include "engine/sdk/ads/internal/AdSlot.h"

namespace engine::ads {

BannerView::BannerView(AdNetwork& network, std::string unit_id, AdSize size, BannerPosition position)
    : m_slot(std::make_shared<AdSlot>(AdFormat::Banner, unit_id)),
      m_core(network.GetCore()),
      m_unitId(std::move(unit_id)),
      m_size(size) {
    m_slot->bannerPosition = position;
    m_slot->bannerSize = size;
    network.GetCore()->AttachBannerStrip(m_slot);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->Load(m_slot);
}

void BannerView::Show() {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->SetBannerShown(*m_slot, true);
}

void BannerView::Hide() {
    if (auto core = m_core.lock(); core && !m_slot->IsDestroyed()) core->SetBannerShown(*m_slot, false);
}

void BannerView::SetPosition(BannerPosition position) { m_slot->bannerPosition = position; }

void BannerView::Destroy() {
    if (m_slot->IsDestroyed()) return;
    if (auto core = m_core.lock()) core->DestroyBanner(*m_slot);
    else m_slot->Destroy();
}

bool BannerView::IsLoaded() const { return m_slot->IsLoaded(); }
bool BannerView::IsVisible() const { return m_slot->IsLoaded() && m_slot->bannerShown; }
BannerPosition BannerView::GetPosition() const { return m_slot->bannerPosition; }

AdSignal<>& BannerView::OnLoaded() { return m_slot->loaded; }
AdSignal<const AdError&>& BannerView::OnFailedToLoad() { return m_slot->failedToLoad; }
AdSignal<>& BannerView::OnOpened() { return m_slot->opened; }
AdSignal<>& BannerView::OnClosed() { return m_slot->closed; }
AdSignal<const AdValue&>& BannerView::OnPaid() { return m_slot->paid; }

}  // namespace engine::ads
