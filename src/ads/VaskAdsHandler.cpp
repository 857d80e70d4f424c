#include "src/ads/VaskAdsHandler.h"

#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "src/ads/VaskAdsGARemoteCfgs.h"
#include "src/ads/VaskGoogleAdsHandler.h"
#include "src/ads/VaskShowAdPopUp.h"
#include "src/crosspromo/UIVaskCrossPromotion.h"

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
    VaskShowAdPopUp::Init();
    m_isFirstPlay = true;
    AddGoogleAds();
    const engine::Ref<VaskAdsHandler> self(this);
    engine::ads::AdNetwork::Of(GetWorld()).OnAppStateChanged().Subscribe([self](engine::ads::AppState state) {
        if (VaskAdsHandler* handler = self.Get()) handler->OnAppStateChanged(state);
    });
    bInitializedData() = true;

    m_noadsActived = engine::Prefs::Of(GetWorld()).GetInt(NO_ADS, 0) != 0;
    if (m_noadsActived) OnNoAdsActived();
    // The stored switch holds from the first frame, not only once remote values arrive.
    VaskAdsGARemoteCfgs::Init();
}

void VaskAdsHandler::AddGoogleAds() {
    engine::Log& log = GetWorld().GetLog();
    try {
        std::shared_ptr<VaskGoogleAdsHandler> google = VaskGoogleAdsHandler::Instance();
        if (!google) return;
        log.Info("Initialize Google Ads");
        google->m_OnVideoResult = VideoResultCallback();
        m_adsList.push_back(std::move(google));
    } catch (const std::exception& e) {
        log.Info(std::string("Initialize Google Ads Failed: ") + e.what());
    }
}

void VaskAdsHandler::OnAppStateChanged(engine::ads::AppState state) {
    GetWorld().GetLog().Info("App State is " + std::string(engine::ads::AppStateName(state)));
    if (state == engine::ads::AppState::Foreground) ShowAppOpenAd();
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
        } else {
            // No fill: the maker's own promotion takes the advert's place, at its rhythm.
            UIVaskCrossPromotion* promotion = UIVaskCrossPromotion::instance.Get();
            if (promotion && promotion->ShowInPlaceOfAdvert()) ResetTimer(5);
            if (bRequestNew) RequestInterstitial();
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
    GetWorld().GetLog().Info("ResetICount " + std::to_string(VaskAdsGARemoteCfgs::GetFreqAd()) + std::to_string(extraDelay));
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
            m_showingVideoAdd = true;
            m_videoResult = VideoResult::Waiting();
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

bool VaskAdsHandler::IsRewaredVideoShown() const { return m_videoResult.IsShown(); }

bool VaskAdsHandler::IsRewaredVideoFinished() const { return m_showingVideoAdd && m_videoResult.finished; }

void VaskAdsHandler::ResetRewardedVideoFlags() {
    m_showingVideoAdd = false;
    m_videoResult = VideoResult{};
}

void VaskAdsHandler::OnVaskVideoResult(VideoResult report) { m_videoResult = m_videoResult.With(report); }

VaskAdsHandler::OnVideoResult VaskAdsHandler::VideoResultCallback() {
    return [self = engine::Ref<VaskAdsHandler>(this)](VideoResult report) {
        if (VaskAdsHandler* handler = self.Get()) handler->OnVaskVideoResult(report);
    };
}

// ---- no-ads state -----------------------------------------------------------------------

void VaskAdsHandler::OnNoAdsActived() {
    engine::World& world = GetWorld();
    world.GetLog().Info("OnNoAdsActived");
    engine::Prefs::Of(world).SetInt(NO_ADS, 1);
    engine::Prefs::Of(world).Save();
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

bool VaskAdsHandler::BoughtNoAds() const { return engine::Prefs::Of(GetWorld()).GetInt(NO_ADS, 0) != 0; }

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
