#include "engine/sdk/ads/AdNetworkSettings.h"

namespace engine::ads {

std::string_view ViewerModeName(ViewerMode mode) {
    switch (mode) {
        case ViewerMode::Watch: return "watch";
        case ViewerMode::Close: return "close";
        case ViewerMode::Fail: return "fail";
        case ViewerMode::Manual: return "manual";
    }
    return "unknown";
}

std::string_view ReportOrderName(ReportOrder order) {
    switch (order) {
        case ReportOrder::RewardClose: return "reward-close";
        case ReportOrder::CloseReward: return "close-reward";
        case ReportOrder::Twice: return "twice";
        case ReportOrder::Late: return "late";
    }
    return "unknown";
}

}  // namespace engine::ads
