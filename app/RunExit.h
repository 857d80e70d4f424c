#pragma once

#include <string>

namespace vintrel {

/// The exit statuses of a run, and the one way a run that ends on a failure says why.
class RunExit {
public:
    /// A failure while running.
    static constexpr int FAILURE = 1;
    /// Bad usage, or input that cannot be read.
    static constexpr int USAGE = 2;
    /// A level or scene that does not load: the run cannot be played.
    static constexpr int BROKEN_ASSET = 2;
    /// An input script that taps a UI element that isn't there.
    static constexpr int INPUT = 3;

    /// Prints "vintrel: <message>" on standard error; returns `status`.
    static int Fail(const std::string& message, int status = USAGE);
};

}  // namespace vintrel
