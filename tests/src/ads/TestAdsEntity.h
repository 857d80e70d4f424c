#pragma once

#include <memory>
#include <vector>

#include "src/ads/VaskAdsEntity.h"
#include "src/ads/VaskAdsHandler.h"

namespace vintrel::test {

/// An advert network for tests: adverts are "loaded" when a test says so, shows use them up,
/// and every request and show is counted. Reward/Close report rewarded-video events the way
/// a network does.
class TestAdsEntity : public VaskAdsEntity {
public:
    explicit TestAdsEntity(Ads type = Ads::Google) { m_adsType = type; }

    /// Adds a new adapter to the handler's list, bound to report to it.
    static std::shared_ptr<TestAdsEntity> AddTo(VaskAdsHandler& handler, Ads type = Ads::Google) {
        auto ads = std::make_shared<TestAdsEntity>(type);
        ads->m_OnVideoResult = handler.VideoResultCallback();
        handler.m_adsList.push_back(ads);
        return ads;
    }

    void RequestInterstitial() override { ++interstitialRequests; }
    bool IsInterstitialLoaded() override { return interstitialLoaded; }
    bool ShowInterstitial(bool) override {
        if (!interstitialLoaded) return false;
        interstitialLoaded = false;
        ++interstitialsShown;
        return true;
    }
    bool IsInterstitialShowing() override { return interstitialShowing; }
    bool RequestRewardBasedVideo() override {
        ++videoRequests;
        return true;
    }
    bool ShowRewardBasedVideo(bool) override {
        if (!videoLoaded || refuseVideo) return false;
        videoLoaded = false;
        ++videosShown;
        return true;
    }
    bool IsRewardedVideoLoaded() override { return videoLoaded; }
    bool RequestAndLoadAppOpenAd() override {
        ++appOpenRequests;
        return true;
    }
    bool ShowAppOpenAd() override { return false; }
    bool ShowBanner() override {
        ++bannerShows;
        if (!hasBanner) return false;
        bannerShowing = true;
        return true;
    }
    void HideBanner() override {
        ++bannerHides;
        bannerShowing = false;
    }
    void Start() override {}
    void OnUpdate() override {}
    void OnApplicationPause(bool isPaused) override { pauses.push_back(isPaused); }

    void Reward() { m_OnVideoResult(VideoResult::Rewarded()); }
    void Close() { m_OnVideoResult(VideoResult::Ended()); }

    VaskAdsHandler::OnVideoResult m_OnVideoResult;
    bool interstitialLoaded = false;
    bool interstitialShowing = false;
    bool videoLoaded = false;
    bool refuseVideo = false;
    bool hasBanner = true;
    bool bannerShowing = false;
    int interstitialRequests = 0;
    int interstitialsShown = 0;
    int videoRequests = 0;
    int videosShown = 0;
    int appOpenRequests = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    std::vector<bool> pauses;
};

}  // namespace vintrel::test
