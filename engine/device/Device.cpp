#include "engine/device/Device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "engine/core/World.h"

namespace engine {

Device& Device::Of(const World& world) { return world.GetService<Device>(); }

namespace {

constexpr std::size_t MAX_LOGGED_URL = 200;

bool IsAsciiAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsSchemeChar(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-'; }

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Why `url` must not be opened, or empty when it may.
std::string RefusalReason(std::string_view url) {
    if (url.empty()) {
        return "it is empty";
    }
    // Would read as an option to the opener.
    if (url.front() == '-') {
        return "it starts with '-'";
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return "it contains a control character";
        }
        if (c == ' ') {
            return "it contains a space";
        }
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiAlpha(url.front()) ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeChar)) {
        return "it has no scheme";
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), ToLowerAscii);
    if (std::find(Device::ALLOWED_URL_SCHEMES.begin(), Device::ALLOWED_URL_SCHEMES.end(), scheme) ==
        Device::ALLOWED_URL_SCHEMES.end()) {
        return "scheme \"" + scheme + "\" is not allowed";
    }
    if (colon + 1 == url.size()) {
        return "it has nothing after the scheme";
    }
    return {};
}

// The URL as it can safely go into a log line: control bytes escaped, length capped.
std::string Printable(std::string_view url) {
    constexpr std::array<char, 17> HEX{"0123456789abcdef"};
    std::string out;
    for (const char c : url.substr(0, MAX_LOGGED_URL)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == '"') {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        } else {
            out += c;
        }
    }
    if (url.size() > MAX_LOGGED_URL) {
        out += "...";
    }
    return out;
}

}  // namespace

Device::~Device() = default;

void Device::Vibrate(float strength) {
    // NaN is treated as the default, never passed on.
    strength = std::isnan(strength) ? 1.0f : std::clamp(strength, 0.0f, 1.0f);
    ++m_vibration_count;
    DoVibrate(strength);
    if (m_listener) {
        m_listener(DeviceEvent{DeviceEvent::Kind::Vibrate, {}, strength});
    }
}

int Device::VibrationCount() const { return m_vibration_count; }

bool Device::OpenURL(std::string_view url) {
    const std::string reason = RefusalReason(url);
    if (!reason.empty()) {
        std::cerr << "Device: refused to open URL \"" << Printable(url) << "\": " << reason << "\n";
        return false;
    }
    const std::string accepted(url);
    const bool handed_over = DoOpenURL(accepted);
    // Reported even when the backend fails, so traces do not depend on the machine.
    if (m_listener) {
        m_listener(DeviceEvent{DeviceEvent::Kind::OpenUrl, accepted});
    }
    return handed_over;
}

void Device::SetListener(Listener listener) { m_listener = std::move(listener); }

bool Device::IsAppInstalled(std::string_view bundle_id) const {
    return !bundle_id.empty() && DoIsAppInstalled(std::string(bundle_id));
}

bool Device::DoIsAppInstalled(const std::string&) const { return false; }

bool Device::Share(const ShareRequest& request) {
    std::error_code ignored;
    if (request.filePath.empty() || !std::filesystem::is_regular_file(request.filePath, ignored)) {
        std::cerr << "Device: refused to share \"" << Printable(request.filePath) << "\": no such file\n";
        return false;
    }
    if (const std::string reason = request.url.empty() ? "" : RefusalReason(request.url); !reason.empty()) {
        std::cerr << "Device: refused to share the URL \"" << Printable(request.url) << "\": " << reason << "\n";
        return false;
    }
    const bool handed_over = DoShare(request);
    if (m_listener) {
        m_listener(DeviceEvent{DeviceEvent::Kind::Share, {}, 1.0f, request});
    }
    return handed_over;
}

}  // namespace engine
