#include "engine/sdk/ads/AdNetworkSettings.h"

namespace engine {

std::span<const std::pair<ads::ViewerMode, std::string_view>> EnumNames<ads::ViewerMode>::Get() {
    using V = ads::ViewerMode;
    static constexpr std::pair<V, std::string_view> names[] = {
        {V::Watch, "watch"}, {V::Close, "close"}, {V::Fail, "fail"}, {V::Manual, "manual"}};
    return names;
}

std::span<const std::pair<ads::ReportOrder, std::string_view>> EnumNames<ads::ReportOrder>::Get() {
    using R = ads::ReportOrder;
    static constexpr std::pair<R, std::string_view> names[] = {
        {R::RewardClose, "reward-close"}, {R::CloseReward, "close-reward"}, {R::Twice, "twice"}, {R::Late, "late"}};
    return names;
}

namespace ads {

std::string_view ViewerModeName(ViewerMode mode) { return FindEnumName(mode).value_or("unknown"); }

std::string_view ReportOrderName(ReportOrder order) { return FindEnumName(order).value_or("unknown"); }

}  // namespace ads
}  // namespace engine
