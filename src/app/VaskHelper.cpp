#include "src/app/VaskHelper.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "src/ads/AppInfo.h"
#include "src/ads/VaskInfo.h"

namespace Vask {

namespace {
void Open(std::string_view url) {
    if (engine::World* world = engine::World::Current()) engine::Device::Of(*world).OpenURL(url);
}
}  // namespace

std::string VaskHelper::GetAppLink() {
    return fmt::format(fmt::runtime(VaskInfo::APP_LINK_PREFIX), Info::AppInfo::APP_BUNDLE_ID);
}

bool VaskHelper::RateUs(bool force) {
    if (!force) return false;
    Open(GetAppLink());
    return true;
}

void VaskHelper::MoreGames(std::string_view overrideLink) { Open(overrideLink.empty() ? VaskInfo::DORVANE_LINK : overrideLink); }

void VaskHelper::LikeFacebook() { Open(VaskInfo::FACEBOOK_URL); }

void VaskHelper::Invite(std::string_view, std::string_view, std::string_view, std::string_view) {}

void VaskHelper::Invite() {}

bool VaskHelper::IsSkelAnimationRunning(const engine::SkeletonAnimation* skel) {
    if (!skel || !skel->GetAnimationState()) return false;
    const engine::skeletal::TrackEntry* entry = skel->GetAnimationState()->GetCurrent(0);
    return entry && (entry->GetLoop() || !entry->IsComplete());
}

bool VaskHelper::IsOnline() {
    const engine::World* world = engine::World::Current();
    return !world || engine::Device::Of(*world).IsInternetReachable();
}

}  // namespace Vask
