#pragma once

#include <string_view>

/// Status of one advert format, as the adapter records it from the network's events.
enum class AdStatus : int {
    Invalid = -1,
    Requesting = 0,
    Loaded = 1,
    FailedToLoad = 2,
    Opened = 3,
    Started = 4,
    Closed = 5,
    Shown = 6,
};

/// "Invalid", "Requesting", ... for log lines and test messages.
constexpr std::string_view AdStatusName(AdStatus status) {
    switch (status) {
        case AdStatus::Requesting: return "Requesting";
        case AdStatus::Loaded: return "Loaded";
        case AdStatus::FailedToLoad: return "FailedToLoad";
        case AdStatus::Opened: return "Opened";
        case AdStatus::Started: return "Started";
        case AdStatus::Closed: return "Closed";
        case AdStatus::Shown: return "Shown";
        default: return "Invalid";
    }
}
