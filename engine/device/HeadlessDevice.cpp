#include "engine/device/HeadlessDevice.h"

#include <algorithm>
#include <utility>

namespace engine {

bool HeadlessDevice::IsInternetReachable() const { return m_internet_reachable; }

void HeadlessDevice::SetInternetReachable(bool reachable) { m_internet_reachable = reachable; }

const std::vector<std::string>& HeadlessDevice::OpenedUrls() const { return m_opened_urls; }

void HeadlessDevice::DoVibrate(float) {}

bool HeadlessDevice::DoOpenURL(const std::string& url) {
    m_opened_urls.push_back(url);
    return true;
}

void HeadlessDevice::SetInstalledApps(std::vector<std::string> bundle_ids) { m_installed_apps = std::move(bundle_ids); }

bool HeadlessDevice::DoIsAppInstalled(const std::string& bundle_id) const {
    return std::find(m_installed_apps.begin(), m_installed_apps.end(), bundle_id) != m_installed_apps.end();
}

const std::vector<ShareRequest>& HeadlessDevice::Shared() const { return m_shared; }

bool HeadlessDevice::DoShare(const ShareRequest& request) {
    m_shared.push_back(request);
    return true;
}

}  // namespace engine
