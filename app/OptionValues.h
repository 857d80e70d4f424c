#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace vintrel {

/// Readers of option values shared by the command line's options, and the one way an option with
/// its own reading is declared on the parser.
class OptionValues {
public:
    /// Reads one value of an option: an error text when it is bad (the parser puts the option's
    /// name in front). The value is empty when the option came without one.
    using Reader = std::function<std::optional<std::string>(const std::string& value)>;

    /// Declares `name` with a value named `type_name`, read by `read` each time it is given, in
    /// order, so the last one given wins. Both "--name value" and "--name=value" are read.
    static CLI::Option* Add(CLI::App& app, const std::string& name, const std::string& type_name, const std::string& description,
                            Reader read);

    /// The longest duration an option takes: a day, longer than any run waits for anything.
    static constexpr int MAX_SECONDS = 86400;

    /// A duration in seconds: a plain number from 0 to MAX_SECONDS.
    static std::optional<double> ParseSeconds(std::string_view text);

    /// A whole decimal number in lo..hi, written out digit by digit (no sign, no exponent).
    static std::optional<std::uint64_t> ParseWhole(std::string_view text, std::uint64_t lo, std::uint64_t hi);

    /// "<a><separator><b>" with both numbers whole and in lo..hi.
    static std::optional<std::pair<std::uint64_t, std::uint64_t>> ParsePair(std::string_view text, char separator,
                                                                            std::uint64_t lo, std::uint64_t hi);

    /// The parser's check of a whole number in lo..hi, with a message naming the bounds.
    static CLI::Validator WholeNumber(std::uint64_t lo, std::uint64_t hi);
};

}  // namespace vintrel
