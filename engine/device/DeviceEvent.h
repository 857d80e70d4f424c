#pragma once

#include <string>

namespace engine {

// What a Device did on the game's request, for traces.
struct DeviceEvent {
    enum class Kind { Vibrate, OpenUrl };

    Kind kind = Kind::Vibrate;
    std::string url; // set for OpenUrl

    bool operator==(const DeviceEvent&) const = default;
};

} // namespace engine
