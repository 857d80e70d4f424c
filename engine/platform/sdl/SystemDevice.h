#pragma once

#include "engine/device/Device.h"

#include <string>

struct ifaddrs;

namespace engine {

// The desktop backend: URLs go to xdg-open, vibration does nothing.
class SystemDevice final : public Device {
public:
    static constexpr const char* URL_OPENER = "xdg-open";

    SystemDevice() = default;

    // Whether some interface could reach beyond this machine; sends no traffic.
    bool IsInternetReachable() const override;

    // The decision behind IsInternetReachable for a getifaddrs(3) list: an interface that
    // is up and running, not loopback, with an IPv4/IPv6 address that is not link-local.
    static bool HasRoutableInterface(const ifaddrs* interfaces);

protected:
    void DoVibrate(float strength) override;
    bool DoOpenURL(const std::string& url) override;
    // The desktop's share sheet: the picture copied into $XDG_PICTURES_DIR (when set), the
    // text and URL on the clipboard (with a window), the picture opened with URL_OPENER.
    bool DoShare(const ShareRequest& request) override;

private:
    // Spawns URL_OPENER on `target`; false (reported once when it is missing) when it can't start.
    bool OpenWithOpener(const std::string& target);

    bool m_reported_missing_opener = false;
};

}  // namespace engine
