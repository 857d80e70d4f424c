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

protected:
    void DoVibrate(float strength) override;
    bool DoOpenURL(const std::string& url) override;

private:
    std::vector<std::string> m_opened_urls;
    bool m_internet_reachable = true;
};

} // namespace engine
