#pragma once

#include <string>
#include <vector>

namespace vintrel {

/// Runs the game for the given command line; returns the process exit status
/// (0 fine, 2 bad usage, unreadable input or a level or scene that does not load, 1 a failure
/// while running, 3 an input script that taps what isn't there).
int Run(const std::vector<std::string>& args);

}  // namespace vintrel
