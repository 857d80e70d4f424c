#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

/// Options read before the main parser runs (they set up services the world is made with),
/// taken out of the command line so the main parser never sees them.
class TakenOptions {
public:
    struct Option {
        std::string name;
        /// The value of a valued option: "--name value" or "--name=value"; none when "--name"
        /// came last. Always none for a flag.
        std::optional<std::string> value;
    };

    /// Removes every argument that is one of `valued` (with its value) or `flags` from `args`,
    /// keeping the rest in order; the removed ones in the order they came.
    static std::vector<Option> Take(std::vector<std::string>& args, std::vector<std::string_view> valued,
                                    std::vector<std::string_view> flags = {});

    /// The longest duration an option takes: a day, longer than any run waits for anything.
    static constexpr int MAX_SECONDS = 86400;

    /// A duration in seconds: a plain number from 0 to MAX_SECONDS.
    static std::optional<double> ParseSeconds(std::string_view text);
};

}  // namespace vintrel
