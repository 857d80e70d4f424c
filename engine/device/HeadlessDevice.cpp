#include "engine/device/HeadlessDevice.h"

namespace engine {

bool HeadlessDevice::IsInternetReachable() const {
    return m_internet_reachable;
}

void HeadlessDevice::SetInternetReachable(bool reachable) {
    m_internet_reachable = reachable;
}

const std::vector<std::string>& HeadlessDevice::OpenedUrls() const {
    return m_opened_urls;
}

void HeadlessDevice::DoVibrate(float) {}

bool HeadlessDevice::DoOpenURL(const std::string& url) {
    m_opened_urls.push_back(url);
    return true;
}

} // namespace engine
