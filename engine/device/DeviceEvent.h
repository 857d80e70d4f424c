#pragma once

#include <string>

#include "engine/device/ShareRequest.h"

namespace engine {

// What a Device did on the game's request, for traces.
struct DeviceEvent {
    enum class Kind { Vibrate, OpenUrl, Share };

    Kind kind = Kind::Vibrate;
    std::string url;        // set for OpenUrl
    float strength = 1.0f;  // set for Vibrate: 0 (lightest) to 1 (strongest)
    ShareRequest share{};   // set for Share

    bool operator==(const DeviceEvent&) const = default;
};

}  // namespace engine
