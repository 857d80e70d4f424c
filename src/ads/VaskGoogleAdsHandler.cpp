#include "src/ads/VaskGoogleAdsHandler.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "src/ads/VaskGoogleMobileAdsIDSettings.h"

namespace ads = engine::ads;
using Settings = VaskGoogleMobileAdsIDSettings;

namespace {

// The adapter of one world ("the one adapter" of the process for the game).
struct AdapterState {
    std::shared_ptr<VaskGoogleAdsHandler> adapter;
    bool noVideo = false;
};

AdapterState* State() {
    engine::World* world = engine::World::Current();
    return world ? &world->GetState<AdapterState>() : nullptr;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------

bool VaskGoogleAdsHandler::NoVideo() {
    const AdapterState* state = State();
    return state && state->noVideo;
}

void VaskGoogleAdsHandler::SetNoVideo(bool noVideo) {
    if (AdapterState* state = State()) state->noVideo = noVideo;
}

std::shared_ptr<VaskGoogleAdsHandler> VaskGoogleAdsHandler::Instance() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    AdapterState& state = world->GetState<AdapterState>();
    if (!state.adapter) state.adapter = Create(ads::AdNetwork::Of(*world));
    return state.adapter;
}

std::shared_ptr<VaskGoogleAdsHandler> VaskGoogleAdsHandler::Create(ads::AdNetwork& network) {
    std::shared_ptr<VaskGoogleAdsHandler> adapter(new VaskGoogleAdsHandler(network));
    adapter->InitAd();
    return adapter;
}

VaskGoogleAdsHandler::VaskGoogleAdsHandler(ads::AdNetwork& network)
    : m_world(network.GetWorld()), m_network(&network), m_frameQueue(network.GetNextFrameQueue()) {
    m_adsType = Ads::Google;
}

VaskGoogleAdsHandler::~VaskGoogleAdsHandler() {
    // Destroying an advert waits for a handler running on the network's thread and silences
    // it, so none can write into the fields below once they are gone.
    if (bannerView) bannerView->Destroy();
    for (auto& slot : m_interstitials) slot.reset();
    if (m_rewardedAd) m_rewardedAd->Destroy();
    if (m_shownRewardedAd) m_shownRewardedAd->Destroy();
    ClearAppOpenAd();
}

void VaskGoogleAdsHandler::InitAd() {
    ads::AdNetwork& network = Network();
    network.SetPauseGameInBackground(true);
    ads::RequestConfiguration configuration;
    configuration.child_directed = ads::ChildDirectedTreatment::Unspecified;
    configuration.test_device_ids = {std::string(SIMULATOR_DEVICE), std::string(TEST_DEVICE_ID)};
    network.SetRequestConfiguration(configuration);
    // The slots exist before the network can report itself ready.
    m_interstitials[0] = std::make_unique<GGInterstitialAd>(Settings::InterstitialID(), this);
    for (int i = 1; i < INTERSTITIAL_SLOTS; ++i) m_interstitials[i] = std::make_unique<GGInterstitialAd>("", this);
    network.Initialize([weak = weak_from_this()](const ads::InitializationStatus& status) {
        if (auto self = weak.lock()) self->HandleInitCompleteAction(status);
    });
}

void VaskGoogleAdsHandler::HandleInitCompleteAction(const ads::InitializationStatus&) {
    // Loaded hidden: the banner shows at the orchestrator's next ShowBanner.
    RequestBanner();
    RequestAndLoadAppOpenAd();
    RequestInterstitial();
    RequestRewardBasedVideo();
    HideBanner();
}

// ---- frame-loop hand-over ---------------------------------------------------------------

ads::AdNetwork& VaskGoogleAdsHandler::Network() {
    // The world's network was replaced: new adverts go to the one in place now.
    if (m_frameQueue.Expired()) {
        m_network = &ads::AdNetwork::Of(m_world);
        m_frameQueue = m_network->GetNextFrameQueue();
    }
    return *m_network;
}

engine::Log& VaskGoogleAdsHandler::Log() const { return m_world.GetLog(); }

void VaskGoogleAdsHandler::OnNextFrame(std::function<void(VaskGoogleAdsHandler&)> action) {
    m_frameQueue.RunOnNextFrame([weak = weak_from_this(), action = std::move(action)] {
        if (auto self = weak.lock()) action(*self);
    });
}

void VaskGoogleAdsHandler::LogOnFrame(std::string text) {
    OnNextFrame([text = std::move(text)](VaskGoogleAdsHandler& self) { self.Log().Info(text); });
}

void VaskGoogleAdsHandler::ReportVideoResult(std::string text, VideoResult report) {
    OnNextFrame([text = std::move(text), report](VaskGoogleAdsHandler& self) {
        self.Log().Info(text);
        if (self.m_OnVideoResult) self.m_OnVideoResult(report);
    });
}

// ---- banner -----------------------------------------------------------------------------

void VaskGoogleAdsHandler::RequestBanner() {
    if (m_noBanner) return;
    m_isBannerShowing = false;
    const std::string id = Settings::BannerID();
    if (id.empty()) return;
    DestroyBanner();
    bannerView = std::make_unique<ads::BannerView>(Network(), id, ads::AdSize::Standard(), Settings::BannerPosition());
    bannerView->OnLoaded().Subscribe([this] { HandleAdLoaded(); });
    bannerView->OnFailedToLoad().Subscribe([this](const ads::AdError& e) { HandleAdFailedToLoad(e); });
    bannerView->OnOpened().Subscribe([this] { HandleAdOpened(); });
    bannerView->OnClosed().Subscribe([this] { HandleAdClosed(); });
    Log().Info("RequestBanner " + id);
    m_bannerStatus = AdStatus::Requesting;
    bannerView->LoadAd(CreateAdRequest());
}

void VaskGoogleAdsHandler::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

bool VaskGoogleAdsHandler::ShowBanner() {
    if (m_noBanner || m_isBannerShowing) return true;
    if (!bannerView) return false;
    // Always at the bottom once shown, whatever the settings asked for at creation.
    bannerView->SetPosition(ads::BannerPosition::Bottom);
    bannerView->Show();
    m_isBannerShowing = true;
    return true;
}

void VaskGoogleAdsHandler::HideBanner() {
    if (m_noBanner) return;
    if (bannerView) bannerView->Hide();
    m_isBannerShowing = false;
}

void VaskGoogleAdsHandler::HandleAdLoaded() {
    m_bannerStatus = AdStatus::Loaded;
    LogOnFrame("HandleAdLoaded event received");
}

void VaskGoogleAdsHandler::HandleAdFailedToLoad(const ads::AdError& error) {
    m_bannerStatus = AdStatus::FailedToLoad;
    LogOnFrame("HandleFailedToReceiveAd event received with message: " + error.message);
}

void VaskGoogleAdsHandler::HandleAdOpened() {
    m_bannerStatus = AdStatus::Opened;
    LogOnFrame("HandleAdOpened event received");
}

void VaskGoogleAdsHandler::HandleAdClosed() {
    m_bannerStatus = AdStatus::Closed;
    LogOnFrame("HandleAdClosed event received");
}

// ---- interstitials ----------------------------------------------------------------------

void VaskGoogleAdsHandler::RequestInterstitial() {
    if (m_noInterstitial) return;
    for (auto& slot : m_interstitials) slot->RequestNewAd();
}

bool VaskGoogleAdsHandler::IsInterstitialLoaded() {
    for (const auto& slot : m_interstitials)
        if (slot->IsLoaded()) return true;
    return false;
}

bool VaskGoogleAdsHandler::ShowInterstitial(bool bRequestNew) {
    bool shown = false;
    for (auto& slot : m_interstitials) {
        if (!slot->IsLoaded()) continue;
        if (slot->ShowInterstitial(bRequestNew)) {
            shown = true;
            break;
        }
    }
    if (bRequestNew) RequestInterstitial();
    return shown;
}

bool VaskGoogleAdsHandler::IsInterstitialShowing() {
    for (const auto& slot : m_interstitials)
        if (slot->IsShowing()) return true;
    return false;
}

void VaskGoogleAdsHandler::HandleInterstitialLoaded() {
    m_interstitialStatus = AdStatus::Loaded;
    LogOnFrame("HandleInterstitialLoaded event received");
}

void VaskGoogleAdsHandler::HandleInterstitialFailedToLoad(const ads::AdError& error) {
    m_interstitialStatus = AdStatus::FailedToLoad;
    LogOnFrame("HandleInterstitialFailedToLoad event received with message: " + error.message);
}

void VaskGoogleAdsHandler::HandleInterstitialOpened() {
    m_interstitialStatus = AdStatus::Opened;
    LogOnFrame("HandleInterstitialOpened event received");
}

void VaskGoogleAdsHandler::HandleInterstitialClosed() {
    m_interstitialStatus = AdStatus::Closed;
    LogOnFrame("HandleInterstitialClosed event received");
}

// ---- rewarded videos --------------------------------------------------------------------

bool VaskGoogleAdsHandler::RequestRewardBasedVideo() {
    if (m_noVideoAds || NoVideo()) return false;
    if ((m_rewardedAd && m_rewardedAd->IsLoaded()) || m_videoStatus == AdStatus::Requesting) return false;
    const std::string id = Settings::RewardedID();
    if (id.empty() || id == UNUSED_ID) {
        m_noVideoAds = true;
        return false;
    }
    if (m_rewardedAd) m_rewardedAd->Destroy();  // a pending one must not report into the new one's status
    m_rewardedAd = std::make_unique<ads::RewardedAd>(Network(), id);
    m_rewardedAd->OnLoaded().Subscribe([this] { HandleRewardedAdLoaded(); });
    m_rewardedAd->OnFailedToLoad().Subscribe([this](const ads::AdError& e) { HandleRewardedAdFailedToLoad(e); });
    m_rewardedAd->OnOpening().Subscribe([this] { HandleRewardedAdOpening(); });
    m_rewardedAd->OnFailedToShow().Subscribe([this](const ads::AdError& e) { HandleRewardedAdFailedToShow(e); });
    m_rewardedAd->OnClosed().Subscribe([this] { HandleRewardedAdClosed(); });
    m_rewardedAd->OnUserEarnedReward().Subscribe([this](const ads::Reward& r) { HandleUserEarnedReward(r); });
    Log().Info("RequestRewardBasedVideo " + id);
    m_videoStatus = AdStatus::Requesting;
    m_rewardedAd->LoadAd(CreateAdRequest());
    return true;
}

bool VaskGoogleAdsHandler::ShowRewardBasedVideo(bool bRequestNew) {
    engine::Log& log = Log();
    if (!m_rewardedAd) return false;
    if (m_rewardedAd->IsLoaded()) {
        m_rewardedAd->Show();
        // Cleared so the next request may begin at once; kept alive (not destroyed) so its
        // reward and close still arrive.
        if (m_shownRewardedAd) m_shownRewardedAd->Destroy();
        m_shownRewardedAd = std::move(m_rewardedAd);
        log.Info("Finished Reward based video");
        return true;
    }
    if (bRequestNew && ShouldGetNewAd(m_videoStatus)) RequestRewardBasedVideo();
    log.Info("Reward based video ad is not ready yet");
    log.Info("Finished Reward based video");
    return false;
}

bool VaskGoogleAdsHandler::IsRewardedVideoLoaded() { return m_rewardedAd && m_rewardedAd->IsLoaded(); }

void VaskGoogleAdsHandler::HandleRewardedAdLoaded() {
    m_videoStatus = AdStatus::Loaded;
    LogOnFrame("HandleRewardedAdLoaded event received");
}

void VaskGoogleAdsHandler::HandleRewardedAdFailedToLoad(const ads::AdError& error) {
    m_videoStatus = AdStatus::FailedToLoad;
    LogOnFrame("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void VaskGoogleAdsHandler::HandleRewardedAdOpening() {
    m_videoStatus = AdStatus::Opened;
    LogOnFrame("HandleRewardedAdOpening event received");
}

void VaskGoogleAdsHandler::HandleRewardedAdFailedToShow(const ads::AdError& error) {
    m_videoStatus = AdStatus::Closed;
    ReportVideoResult("HandleRewardedAdFailedToShow event received with message: " + error.message, VideoResult::Ended());
}

void VaskGoogleAdsHandler::HandleRewardedAdClosed() {
    m_videoStatus = AdStatus::Closed;
    ReportVideoResult("HandleRewardedAdClosed event received", VideoResult::Ended());
}

void VaskGoogleAdsHandler::HandleUserEarnedReward(const ads::Reward& reward) {
    m_videoStatus = AdStatus::Shown;
    ReportVideoResult(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type),
                      VideoResult::Rewarded());
}

// ---- app-open advert --------------------------------------------------------------------

bool VaskGoogleAdsHandler::HasAppOpenAd() const {
    std::lock_guard lock(m_appOpenLock);
    return m_appOpenAd != nullptr;
}

bool VaskGoogleAdsHandler::RequestAndLoadAppOpenAd() {
    if (HasAppOpenAd()) return false;
    const std::string id = Settings::AppOpenID();
    Log().Info("Requesting App Open Ad " + id);
    if (id.empty() || m_appOpenStatus == AdStatus::Requesting) return false;
    ads::AppOpenAd::Load(Network(), id, Settings::ScreenOrientation(), CreateAdRequest(),
                         [weak = weak_from_this()](std::unique_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
                             if (auto self = weak.lock()) self->OnAppOpenLoaded(std::move(ad), error);
                         });
    return true;
}

void VaskGoogleAdsHandler::OnAppOpenLoaded(std::unique_ptr<ads::AppOpenAd> ad, const std::optional<ads::AdError>& error) {
    m_appOpenStatus = AdStatus::Requesting;
    if (error || !ad) {
        const std::string message = error ? error->message : std::string("no advert");
        OnNextFrame([message](VaskGoogleAdsHandler& self) {
            self.Log().Info("AppOpenAd load failed, error: " + message);
            self.m_appOpenStatus = AdStatus::FailedToLoad;
        });
        return;
    }
    OnNextFrame([](VaskGoogleAdsHandler& self) {
        self.Log().Info("AppOpenAd loaded. Please background the app and return.");
        self.m_appOpenStatus = AdStatus::Loaded;
    });
    std::lock_guard lock(m_appOpenLock);
    m_appOpenAd = std::move(ad);
}

bool VaskGoogleAdsHandler::ShowAppOpenAd() {
    if (m_isShowingAppOpenAd) return true;
    // Only the frame loop clears the advert, so it stays valid here once read; the lock is not
    // held while the network is called.
    ads::AppOpenAd* ad = nullptr;
    {
        std::lock_guard lock(m_appOpenLock);
        ad = m_appOpenAd.get();
    }
    if (!ad) return false;
    SubscribeAppOpenEvents(*ad);
    ad->Show();
    return true;
}

void VaskGoogleAdsHandler::SubscribeAppOpenEvents(ads::AppOpenAd& ad) {
    ad.OnDismissed().Subscribe([this] {
        m_isShowingAppOpenAd = false;
        OnNextFrame([](VaskGoogleAdsHandler& self) {
            self.Log().Info("AppOpenAd dismissed.");
            self.ClearAppOpenAd();
        });
    });
    ad.OnFailedToPresent().Subscribe([this](const ads::AdError& error) {
        m_isShowingAppOpenAd = false;
        OnNextFrame([message = error.message](VaskGoogleAdsHandler& self) {
            self.Log().Info("AppOpenAd present failed, error: " + message);
            self.ClearAppOpenAd();
        });
    });
    ad.OnPresented().Subscribe([this] {
        m_isShowingAppOpenAd = true;
        LogOnFrame("AppOpenAd presented.");
    });
    ad.OnImpression().Subscribe([this] { LogOnFrame("AppOpenAd recorded an impression."); });
    ad.OnPaid().Subscribe([this](const ads::AdValue& value) {
        LogOnFrame(fmt::format("{0} (currency: {1}, value: {2}", "AppOpenAd received a paid event.", value.currency_code,
                               value.value_micros));
    });
}

void VaskGoogleAdsHandler::ClearAppOpenAd() {
    std::unique_ptr<ads::AppOpenAd> ad;
    {
        std::lock_guard lock(m_appOpenLock);
        ad = std::move(m_appOpenAd);
    }
    if (ad) ad->Destroy();
}
