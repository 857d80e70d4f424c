#include "src/ads/VaskAdsHandler.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/ads/VaskAdsGARemoteCfgs.h"

using Ads = VaskAdsEntity::Ads;

// ---- set-up -----------------------------------------------------------------------------

void VaskAdsHandler::OnCreate() { InitAd(); }

void VaskAdsHandler::OnStart() {
    RequestInterstitial();
    RequestRewaredVideo();
    ResetTimer(5);
}

void VaskAdsHandler::OnApplicationPause(bool paused) {
    for (const auto& ads : m_adsList) ads->OnApplicationPause(paused);
}

void VaskAdsHandler::InitAd() {
    if (IsInitialized()) return;
    m_isFirstPlay = true;
    // The network adapters join m_adsList here once they exist; each is given
    // VideoResultCallback() for its rewarded-video reports.
    bInitializedData() = true;

    m_noadsActived = GetWorld().GetPrefs().GetInt(NO_ADS, 0) != 0;
    if (m_noadsActived) OnNoAdsActived();
}

bool VaskAdsHandler::IsInitialized() const { return bInitializedData(); }

int VaskAdsHandler::Now() const { return static_cast<int>(GetWorld().GetTime().GameTime()); }

void VaskAdsHandler::OnFirstPlay() {
    if (!m_isFirstPlay) return;
    m_isFirstPlay = false;
    ResetTimer(0);
}

// ---- banner -----------------------------------------------------------------------------

void VaskAdsHandler::ShowBanner() {
    if (!IsInitialized() || NoBanner) return;
    for (const auto& ads : m_adsList)
        if (ads->ShowBanner()) return;
}

void VaskAdsHandler::HideBanner() {
    if (!IsInitialized()) return;
    for (const auto& ads : m_adsList) ads->HideBanner();
}

// ---- interstitials ----------------------------------------------------------------------

bool VaskAdsHandler::ShowInterstitial(bool bRequestNew, bool mustShow) {
    bool shown = false;
    if (IgnoreInterstitial) {
        IgnoreInterstitial = false;
    } else if (ShouldShowInsterstitial() || mustShow) {
        VaskAdsEntity* ads = IsInterstitialLoaded() ? GetIAvailable() : nullptr;
        if (ads) {
            ads->ShowInterstitial(bRequestNew);  // its own answer is not needed: it was loaded
            m_firstAdShown = true;
            ResetTimer(5);
            shown = true;
        } else if (bRequestNew) {
            RequestInterstitial();
        }
    }
    GetWorld().TraceEvent("interstitial", {{"request_new", bRequestNew}, {"must_show", mustShow}, {"shown", shown}});
    return shown;
}

bool VaskAdsHandler::IsInterstitialShowing() {
    for (const auto& ads : m_adsList)
        if (ads->IsInterstitialShowing()) return true;
    return false;
}

bool VaskAdsHandler::ShouldShowInsterstitial() {
    if (!IsInitialized() || NoInterstitial) return false;
    const int threshold = m_firstAdShown ? VaskAdsGARemoteCfgs::GetFreqAd() : VaskAdsGARemoteCfgs::GetFirstAd();
    return Now() - m_lastAdsTime >= threshold;
}

void VaskAdsHandler::ResetTimer(int extraDelay) {
    m_lastAdsTime = Now() + extraDelay;
    GetWorld().GetLog().Info("ResetICount " + std::to_string(VaskAdsGARemoteCfgs::GetFreqAd()) +
                             std::to_string(extraDelay));
}

void VaskAdsHandler::OnShowAd() {
    m_firstAdShown = true;
    ResetTimer(5);
}

bool VaskAdsHandler::IsInterstitialLoaded() {
    if (!IsInitialized() || NoInterstitial) return false;
    for (const auto& ads : m_adsList)
        if (ads->IsInterstitialLoaded()) return true;
    return false;
}

void VaskAdsHandler::RequestInterstitial() {
    if (!IsInitialized() || NoInterstitial) return;
    for (const auto& ads : m_adsList)
        if (!ads->IsInterstitialLoaded()) ads->RequestInterstitial();
}

// ---- app-open adverts -------------------------------------------------------------------

void VaskAdsHandler::RequestAndLoadAppOpenAd() {
    if (!IsInitialized()) return;
    for (const auto& ads : m_adsList) ads->RequestAndLoadAppOpenAd();
}

void VaskAdsHandler::ShowAppOpenAd() {
    if (!IsInitialized()) return;
    GetWorld().GetLog().Info("ShowAppOpenAd");
    for (const auto& ads : m_adsList)
        if (ads->ShowAppOpenAd()) return;
}

// ---- rewarded videos --------------------------------------------------------------------

void VaskAdsHandler::ShowRewardBasedVideo(bool bRequestNew) {
    bool started = false;
    if (IsInitialized()) {
        VaskAdsEntity* ads = GetRVAvailable();
        if (ads && ads->ShowRewardBasedVideo(bRequestNew)) {
            m_showVideoAddFinished = false;
            m_showingVideoAdd = true;
            m_videoResult = VIDEO_AD_STATUS::WAITTING;
            started = true;
        }
    }
    GetWorld().TraceEvent("rewarded", {{"what", "show"}, {"success", started}});
}

bool VaskAdsHandler::IsRewardBasedVideoLoaded() {
    if (!IsInitialized() || NoVideo) return false;
    for (const auto& ads : m_adsList)
        if (ads->IsRewardedVideoLoaded()) return true;
    return false;
}

void VaskAdsHandler::RequestRewaredVideo() {
    if (!IsInitialized() || NoVideo) return;
    for (const auto& ads : m_adsList)
        if (!ads->IsRewardedVideoLoaded()) ads->RequestRewardBasedVideo();
}

bool VaskAdsHandler::IsRewaredVideoShown() const { return m_videoResult == VIDEO_AD_STATUS::SUCCESS; }

bool VaskAdsHandler::IsRewaredVideoFinished() const { return m_showingVideoAdd && m_showVideoAddFinished; }

void VaskAdsHandler::ResetRewardedVideoFlags() {
    m_showVideoAddFinished = false;
    m_showingVideoAdd = false;
    m_videoResult = VIDEO_AD_STATUS::INVALID;
}

void VaskAdsHandler::OnVaskVideoResult(bool success, bool finished) {
    // An earned reward stands whatever is reported after it; the first close report stands too.
    if (m_videoResult != VIDEO_AD_STATUS::SUCCESS)
        m_videoResult = success ? VIDEO_AD_STATUS::SUCCESS : VIDEO_AD_STATUS::FAILED;
    if (!m_showVideoAddFinished) m_showVideoAddFinished = finished;
}

VaskAdsHandler::OnVideoResult VaskAdsHandler::VideoResultCallback() {
    return [handler = engine::Ref<VaskAdsHandler>(this)](bool success, bool finished) {
        if (VaskAdsHandler* h = handler.Get()) h->OnVaskVideoResult(success, finished);
    };
}

// ---- no-ads state -----------------------------------------------------------------------

void VaskAdsHandler::OnNoAdsActived() {
    engine::World& world = GetWorld();
    world.GetLog().Info("OnNoAdsActived");
    world.GetPrefs().SetInt(NO_ADS, 1);
    world.GetPrefs().Save();
    NoBanner = true;
    NoInterstitial = true;
    HideBanner();
    m_noadsActived = true;
}

void VaskAdsHandler::OnDorvaneNoAdsActived() {
    if (!engine::World::Current() || !bInstalled()) return;
    VaskAdsHandler* handler = Instance();
    if (!handler) return;
    handler->NoVideo = true;
    handler->NoInterstitial = true;
    handler->NoBanner = true;
    handler->HideBanner();
}

bool VaskAdsHandler::BoughtNoAds() const { return GetWorld().GetPrefs().GetInt(NO_ADS, 0) != 0; }

// ---- adapter choice ---------------------------------------------------------------------

VaskAdsEntity* VaskAdsHandler::GetAds(Ads adsType) const {
    for (const auto& ads : m_adsList)
        if (ads->m_adsType == adsType) return ads.get();
    return nullptr;
}

VaskAdsEntity* VaskAdsHandler::GetIAvailable() const {
    VaskAdsEntity* preferred = GetAds(GetIShowType());
    if (preferred && preferred->IsInterstitialLoaded()) return preferred;
    for (const auto& ads : m_adsList)
        if (ads->IsInterstitialLoaded()) return ads.get();
    return nullptr;
}

VaskAdsEntity* VaskAdsHandler::GetRVAvailable() const {
    VaskAdsEntity* preferred = GetAds(SHOW_RV_TYPE);
    if (preferred && preferred->IsRewardedVideoLoaded()) return preferred;
    for (const auto& ads : m_adsList)
        if (ads->IsRewardedVideoLoaded()) return ads.get();
    return nullptr;
}

VINTREL_COMPONENT(VaskAdsHandler)
