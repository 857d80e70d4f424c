#include "src/ads/VaskAdsGARemoteCfgs.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/ads/VaskAdsHandler.h"

namespace {

struct RemoteCfgsState {
    bool isUpdate = false;
};

/// A decimal whole number with optional surrounding blanks and sign, or none.
std::optional<int> ParseDecimal(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int ReadInt(std::string_view key, int default_value) {
    const engine::World* world = engine::World::Current();
    return world ? engine::Prefs::Of(*world).GetInt(key, default_value) : default_value;
}

void WriteInt(std::string_view key, int value) {
    if (engine::World* world = engine::World::Current()) engine::Prefs::Of(*world).SetInt(key, value);
}

}  // namespace

bool& VaskAdsGARemoteCfgs::m_isUpdate() {
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("VaskAdsGARemoteCfgs::m_isUpdate needs a running world");
    return world->GetState<RemoteCfgsState>().isUpdate;
}

int VaskAdsGARemoteCfgs::GetFirstAd() { return ReadInt(remote_first_ad, first_ad); }
void VaskAdsGARemoteCfgs::SetFirstAd(int v) { WriteInt(remote_first_ad, v); }
int VaskAdsGARemoteCfgs::GetFreqAd() { return ReadInt(remote_freq_ad, freq_ad); }
void VaskAdsGARemoteCfgs::SetFreqAd(int v) { WriteInt(remote_freq_ad, v); }
bool VaskAdsGARemoteCfgs::IsAdOn() { return ReadInt(remote_ad_on, ad_on) == 1; }

void VaskAdsGARemoteCfgs::SetAdOn(bool isOn) {
    WriteInt(remote_ad_on, isOn ? 1 : 0);
    if (!engine::World::Current()) return;
    VaskAdsHandler* handler = Vask::Singleton<VaskAdsHandler>::Instance();
    if (!handler) return;
    // A remote "on" must not bring adverts back for a player in the no-ads state (bought or
    // stored as VASK_NO_ADS): that state switched banner and interstitials off for good.
    const bool noAds = handler->IsNoAdsActived() || handler->BoughtNoAds();
    handler->NoBanner = !isOn || noAds;
    handler->NoInterstitial = !isOn || noAds;
    if (!isOn) handler->HideBanner();
}

void VaskAdsGARemoteCfgs::Init() { SetAdOn(IsAdOn()); }

void VaskAdsGARemoteCfgs::UpdateConfigs() {
    engine::World* world = engine::World::Current();
    if (!world || m_isUpdate()) return;
    const engine::Analytics& analytics = engine::Analytics::Of(*world);
    if (!analytics.IsRemoteConfigsReady()) return;

    const std::string keys[] = {std::string(remote_ad_on), std::string(remote_first_ad), std::string(remote_freq_ad)};
    const int defaults[] = {ad_on, first_ad, freq_ad};
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string text = analytics.GetRemoteConfigsStringValue(keys[i], std::to_string(defaults[i]));
        const std::optional<int> parsed = ParseDecimal(text);
        if (!parsed) {
            world->GetLog().Error("Remote advert setting \"" + keys[i] + "\" is not a whole number: \"" + text + "\"");
            return;
        }
        values[i] = *parsed;
    }
    const int remote_on = values[0], first = values[1], freq = values[2];

    SetFirstAd(first);
    SetFreqAd(freq);
    SetAdOn(remote_on == 1);  // anything but 1 switches adverts off
    engine::Log& log = world->GetLog();
    log.Info("ad_on " + std::to_string(remote_on));
    log.Info("first_ad " + std::to_string(first));
    log.Info("freq_ad " + std::to_string(freq));
    m_isUpdate() = true;
    if (VaskAdsHandler* handler = Vask::Singleton<VaskAdsHandler>::Instance()) handler->ResetTimer(0);
}
