#pragma once

/// Outcome of the rewarded video being shown.
enum class VIDEO_AD_STATUS : int {
    INVALID = -1,
    WAITTING = 0,
    FAILED = 1,
    SUCCESS = 2,
};
