#pragma once

namespace Vask {

/// State of one download component's last transfer.
enum RESULT {
    WAITTING = 0,
    SUCCESS = 1,
    FAILED = 2,
};

}  // namespace Vask
