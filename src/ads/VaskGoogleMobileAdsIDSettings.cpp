#include "src/ads/VaskGoogleMobileAdsIDSettings.h"

#include <memory>
#include <optional>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace {

using Settings = VaskGoogleMobileAdsIDSettings;

// The settings of one world ("the loaded asset" of the process for the game).
struct SettingsState {
    std::unique_ptr<Settings> settings;
    // A broken asset is reported once, not at every identifier read.
    bool broken = false;
};

}  // namespace

Settings Settings::FromJson(const nlohmann::json& j, const std::string& file) {
    Settings settings;
    engine::FieldReadContext ctx(file, nullptr);
    engine::ReadFields(j, &settings, engine::FieldsOf<Settings>(), ctx);
    return settings;
}

Settings* Settings::I() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    SettingsState& state = world->GetState<SettingsState>();
    if (state.settings || state.broken) return state.settings.get();
    const auto doc = engine::Resources::Of(*world).LoadJson(MobileAdsSettingsFile);
    if (!doc.Ok()) {
        // A parse error is already reported; a missing asset may appear later.
        state.broken = engine::Resources::Of(*world).Exists(MobileAdsSettingsFile);
        return nullptr;
    }
    try {
        state.settings = std::make_unique<Settings>(FromJson(doc.Value(), std::string(MobileAdsSettingsFile) + ".json"));
    } catch (const engine::AssetError& e) {
        world->GetLog().Report(e.what());
        state.broken = true;
    }
    return state.settings.get();
}

std::string Settings::BannerID() { return I() ? I()->adMobAndroidAdIDs.BannerID : std::string(); }
std::string Settings::InterstitialID() { return I() ? I()->adMobAndroidAdIDs.InterstitialID : std::string(); }
std::string Settings::RewardedID() { return I() ? I()->adMobAndroidAdIDs.RewardedID : std::string(); }
std::string Settings::AppOpenID() { return I() ? I()->adMobAndroidAdIDs.AppOpenID : std::string(); }

engine::ads::BannerPosition Settings::BannerPosition() { return I() ? I()->bannerPos : engine::ads::BannerPosition::Bottom; }

engine::ads::AdOrientation Settings::ScreenOrientation() {
    return I() ? I()->screenOrientation : engine::ads::AdOrientation::Portrait;
}

Settings::AddID Settings::GoogleMobileAdsAndroidAdIDs() const { return I() ? I()->adMobAndroidAdIDs : AddID{}; }

void Settings::GoogleMobileAdsAndroidAdIDs(const AddID& ids) {
    if (Settings* settings = I()) settings->adMobAndroidAdIDs = ids;
}

Settings::AddID Settings::GoogleMobileAdsIOSAdIDs() const { return I() ? I()->adMobiOSAdIDs : AddID{}; }

void Settings::GoogleMobileAdsIOSAdIDs(const AddID& ids) {
    if (Settings* settings = I()) settings->adMobiOSAdIDs = ids;
}

void Settings::BannerPos(engine::ads::BannerPosition position) {
    if (Settings* settings = I()) settings->bannerPos = position;
}

void Settings::AppScreenOrientation(engine::ads::AdOrientation orientation) {
    if (Settings* settings = I()) settings->screenOrientation = orientation;
}
