#pragma once

#include "engine/device/DeviceEvent.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class World;

// Device services the game asks for. Requests go through the non-virtual methods, which
// count, validate and report them the same way for every backend.
class Device {
public:
    using Listener = std::function<void(const DeviceEvent&)>;

    // URLs may come from downloaded data and end up as an OS command's argument.
    static constexpr std::array<std::string_view, 5> ALLOWED_URL_SCHEMES{"http", "https", "market", "itms-apps", "mailto"};

    virtual ~Device();

    /// The world's device.
    static Device& Of(const World& world);

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // A short vibration; `strength` from 0 (lightest) to 1 (strongest), clamped, where the
    // device can vary it.
    void Vibrate(float strength = 1.0f);
    int VibrationCount() const;

    // Refuses (logs, returns false, no event) a URL that is empty, starts with '-', has a
    // space or control character, or whose scheme is not allowed. Otherwise hands it to
    // the backend, reports an OpenUrl event and returns whether the backend took it.
    bool OpenURL(std::string_view url);

    virtual bool IsInternetReachable() const = 0;

    // Whether the app with package id `bundle_id` is installed; false where the platform
    // can't tell (the desktop) and for an empty id.
    bool IsAppInstalled(std::string_view bundle_id) const;

    // Refuses (logs, returns false, no event) a request whose file does not exist or whose
    // URL is not empty and would be refused by OpenURL. Otherwise hands it to the backend,
    // reports a Share event and returns whether the backend took it.
    bool Share(const ShareRequest& request);

    // Receives every accepted request; empty to stop.
    void SetListener(Listener listener);

protected:
    Device() = default;

    virtual void DoVibrate(float strength) = 0;
    virtual bool DoOpenURL(const std::string& url) = 0;
    virtual bool DoIsAppInstalled(const std::string& bundle_id) const;
    virtual bool DoShare(const ShareRequest& request) = 0;

private:
    Listener m_listener;
    int m_vibration_count = 0;
};

}  // namespace engine
