#include "src/ads/GGInterstitialAd.h"

#include <utility>

#include "src/ads/VaskGoogleAdsHandler.h"

GGInterstitialAd::GGInterstitialAd(std::string adUnitId, VaskGoogleAdsHandler* googleAds)
    : m_adUnitID(std::move(adUnitId)), m_googleAds(googleAds) {}

GGInterstitialAd::~GGInterstitialAd() {
    DestroyAd();
    if (m_shownInterstitial) m_shownInterstitial->Destroy();
}

void GGInterstitialAd::DestroyAd() {
    if (!m_interstitial) return;
    m_interstitial->Destroy();
    m_interstitial.reset();
}

void GGInterstitialAd::RetireAd() {
    if (!m_isShown) return DestroyAd();
    if (m_shownInterstitial) m_shownInterstitial->Destroy();
    m_shownInterstitial = std::move(m_interstitial);
    m_isShown = false;
}

void GGInterstitialAd::RequestNewAd() {
    if (m_adUnitID.empty() || !m_googleAds) return;
    if (m_interstitial) {
        if (m_interstitial->IsLoaded()) return;
        RetireAd();
    }
    m_interstitial = std::make_unique<engine::ads::InterstitialAd>(m_googleAds->Network(), m_adUnitID);
    m_interstitial->OnLoaded().Subscribe([this] { HandleInterstitialLoaded(); });
    m_interstitial->OnFailedToLoad().Subscribe([this](const engine::ads::AdError& e) { HandleInterstitialFailedToLoad(e); });
    m_interstitial->OnOpening().Subscribe([this] { HandleInterstitialOpened(); });
    m_interstitial->OnClosed().Subscribe([this] { HandleInterstitialClosed(); });
    // Before the load: a fast answer must not be overwritten by the request's own status.
    m_interstitialStatus = AdStatus::Requesting;
    m_interstitial->LoadAd(VaskGoogleAdsHandler::CreateAdRequest());
}

bool GGInterstitialAd::ShowInterstitial(bool bRequestNew) {
    if (m_adUnitID.empty() || !m_interstitial) return false;
    if (m_interstitial->IsLoaded()) {
        // Before the show, so that the opening event always comes after it.
        m_interstitialStatus = AdStatus::Started;
        m_isShown = true;
        m_interstitial->Show();
        return true;
    }
    if (bRequestNew && VaskGoogleAdsHandler::ShouldGetNewAd(m_interstitialStatus)) RequestNewAd();
    if (m_googleAds) m_googleAds->LogOnFrame("Interstitial is not ready yet");
    return false;
}

bool GGInterstitialAd::IsLoaded() const { return !m_adUnitID.empty() && m_interstitial && m_interstitial->IsLoaded(); }

bool GGInterstitialAd::IsValid() const { return !m_adUnitID.empty() && m_interstitial != nullptr; }

bool GGInterstitialAd::IsShowing() const { return IsValid() && m_interstitialStatus == AdStatus::Started; }

void GGInterstitialAd::HandleInterstitialLoaded() {
    m_interstitialStatus = AdStatus::Loaded;
    m_googleAds->LogOnFrame("HandleInterstitialLoaded event received");
}

void GGInterstitialAd::HandleInterstitialFailedToLoad(const engine::ads::AdError& error) {
    m_interstitialStatus = AdStatus::FailedToLoad;
    m_googleAds->LogOnFrame("HandleInterstitialFailedToLoad event received with message: " + error.message);
}

void GGInterstitialAd::HandleInterstitialOpened() {
    m_interstitialStatus = AdStatus::Opened;
    m_googleAds->LogOnFrame("HandleInterstitialOpened event received");
}

void GGInterstitialAd::HandleInterstitialClosed() {
    m_interstitialStatus = AdStatus::Closed;
    m_googleAds->LogOnFrame("HandleInterstitialClosed event received");
    // The timer reads the game clock: reset it on the frame loop.
    m_googleAds->OnNextFrame([](VaskGoogleAdsHandler& ads) { ads.OnInterstitialEnd(); });
}
