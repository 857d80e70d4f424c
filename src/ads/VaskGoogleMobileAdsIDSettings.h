#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/sdk/ads/AdTypes.h"

/// The advert unit identifiers of the network (one set per platform), the banner position and
/// the orientation app-open adverts are loaded for: the data asset "GoogleMobileAdsIDSettings".
///
/// Loaded once per world on first use. A missing asset leaves every identifier empty (no
/// advert loads); a broken one is reported, naming the field, and treated as missing.
class VaskGoogleMobileAdsIDSettings {
public:
    /// One platform's unit identifiers; empty means "no advert of that format".
    struct AddID {
        std::string BannerID;
        std::string InterstitialID;
        std::string RewardedID;
        std::string AppOpenID;
        VINTREL_FIELDS(AddID, BannerID, InterstitialID, RewardedID, AppOpenID)
    };

    /// Where authoring tools write the asset; nothing reads these at run time.
    static constexpr std::string_view MobileAdsSettingsResDir = "assets";
    static constexpr std::string_view MobileAdsSettingsFile = "GoogleMobileAdsIDSettings";
    static constexpr std::string_view MobileAdsSettingsFileExtension = ".json";

    AddID adMobAndroidAdIDs;
    AddID adMobiOSAdIDs;
    engine::ads::BannerPosition bannerPos = engine::ads::BannerPosition::Bottom;
    engine::ads::AdOrientation screenOrientation = engine::ads::AdOrientation::Portrait;
    /// Not read.
    AddID adMobEmptyIDs;
    VINTREL_FIELDS(VaskGoogleMobileAdsIDSettings, adMobAndroidAdIDs, adMobiOSAdIDs, bannerPos, screenOrientation, adMobEmptyIDs)

    /// The current world's settings, loaded on first use; nullptr when the asset is missing or
    /// broken.
    static VaskGoogleMobileAdsIDSettings* I();

    /// The Android identifiers of I(); empty without settings.
    static std::string BannerID();
    static std::string InterstitialID();
    static std::string RewardedID();
    static std::string AppOpenID();
    /// Bottom and portrait without settings.
    static engine::ads::BannerPosition BannerPosition();
    static engine::ads::AdOrientation ScreenOrientation();

    // Authoring accessors; like the statics they act on I(), not on this object.
    AddID GoogleMobileAdsAndroidAdIDs() const;
    void GoogleMobileAdsAndroidAdIDs(const AddID& ids);
    AddID GoogleMobileAdsIOSAdIDs() const;
    void GoogleMobileAdsIOSAdIDs(const AddID& ids);
    /// The set of the platform the game is built for (Android).
    AddID GoogleMobileAdsAdIDs() const { return GoogleMobileAdsAndroidAdIDs(); }
    engine::ads::BannerPosition BannerPos() const { return BannerPosition(); }
    void BannerPos(engine::ads::BannerPosition position);
    engine::ads::AdOrientation AppScreenOrientation() const { return ScreenOrientation(); }
    void AppScreenOrientation(engine::ads::AdOrientation orientation);

    /// Reads settings from a parsed asset; throws engine::AssetError naming `file` and the field.
    static VaskGoogleMobileAdsIDSettings FromJson(const nlohmann::json& j, const std::string& file);
};

template <>
struct engine::EnumNames<engine::ads::BannerPosition> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<engine::ads::BannerPosition, std::string_view>> Get() {
        using P = engine::ads::BannerPosition;
        static constexpr std::array<std::pair<P, std::string_view>, 7> NAMES{{{P::Top, "Top"},
                                                                              {P::Bottom, "Bottom"},
                                                                              {P::TopLeft, "TopLeft"},
                                                                              {P::TopRight, "TopRight"},
                                                                              {P::BottomLeft, "BottomLeft"},
                                                                              {P::BottomRight, "BottomRight"},
                                                                              {P::Center, "Center"}}};
        return NAMES;
    }
};

template <>
struct engine::EnumNames<engine::ads::AdOrientation> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<engine::ads::AdOrientation, std::string_view>> Get() {
        using O = engine::ads::AdOrientation;
        static constexpr std::array<std::pair<O, std::string_view>, 2> NAMES{
            {{O::Portrait, "Portrait"}, {O::Landscape, "Landscape"}}};
        return NAMES;
    }
};
