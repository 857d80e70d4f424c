#pragma once

#include <string_view>

namespace Info {

/// A second advert network's game id and placements. Not read.
class VideoAdsInfo {
public:
    static constexpr std::string_view GAME_ID = "";
    static constexpr std::string_view VIDEO_PLACEMENT = "video";
    static constexpr std::string_view REWARDED_VIDEO_PLACEMENT = "rewardedVideo";
};

}  // namespace Info
