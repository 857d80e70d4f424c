#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"

namespace vintrel {

/// The one parser of the game's command line: every option is declared on one CLI11 app, so
/// `--help` lists them all and an unknown one is named.
class CommandLine {
public:
    /// What parsing ends in. A run that goes on has its options; one that ends here has its exit
    /// status and what to print: `out` (help, version, the UI demo's page list) on standard
    /// output, `error` (names the option and what was wrong with it) on standard error.
    struct Parsed {
        std::optional<RunOptions> options;
        int exit_status = 0;
        std::string out;
        std::string error;
    };

    /// Parses `args` (args[0] is the program). Prints nothing.
    static Parsed Parse(const std::vector<std::string>& args);
};

}  // namespace vintrel
