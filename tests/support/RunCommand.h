#pragma once

#include <string>

namespace vintrel::test {

/// What a shell command did: its exit status (-1 when it didn't exit normally) and its
/// standard output and standard error together.
struct RunResult {
    int status = -1;
    std::string out;
};

RunResult RunCommand(const std::string& command);

}  // namespace vintrel::test
