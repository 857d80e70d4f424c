#pragma once

#include "engine/device/Device.h"

#include <string>
#include <vector>

namespace engine {

// Opens nothing: records the URLs it is asked to open. For headless runs and tests.
class HeadlessDevice final : public Device {
public:
    HeadlessDevice() = default;

    bool IsInternetReachable() const override;
    void SetInternetReachable(bool reachable);

    const std::vector<std::string>& OpenedUrls() const;
    // The package ids IsAppInstalled answers true for (none by default).
    void SetInstalledApps(std::vector<std::string> bundle_ids);
    const std::vector<ShareRequest>& Shared() const;

protected:
    void DoVibrate(float strength) override;
    bool DoOpenURL(const std::string& url) override;
    bool DoIsAppInstalled(const std::string& bundle_id) const override;
    bool DoShare(const ShareRequest& request) override;

private:
    std::vector<std::string> m_opened_urls;
    std::vector<std::string> m_installed_apps;
    std::vector<ShareRequest> m_shared;
    bool m_internet_reachable = true;
};

}  // namespace engine
