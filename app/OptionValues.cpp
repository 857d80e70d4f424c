#include "app/OptionValues.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

namespace vintrel {

CLI::Option* OptionValues::Add(CLI::App& app, const std::string& name, const std::string& type_name,
                               const std::string& description, Reader read) {
    auto apply = [name, read = std::move(read)](const CLI::results_t& values) {
        for (const std::string& value : values)
            if (auto error = read(value)) throw CLI::ValidationError(name, *error);
        return true;
    };
    // A value is optional to the parser so that a missing one reaches the reader, whose message
    // says what was expected.
    return app.add_option(name, std::move(apply), description)
        ->type_name(type_name)
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::optional<double> OptionValues::ParseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > MAX_SECONDS)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> OptionValues::ParseWhole(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> OptionValues::ParsePair(std::string_view text, char separator,
                                                                               std::uint64_t lo, std::uint64_t hi) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const auto a = ParseWhole(text.substr(0, at), lo, hi);
    const auto b = ParseWhole(text.substr(at + 1), lo, hi);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

CLI::Validator OptionValues::WholeNumber(std::uint64_t lo, std::uint64_t hi) {
    const std::string bounds = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, bounds](std::string& text) {
            return ParseWhole(text, lo, hi) ? std::string() : "expected " + bounds + ", got '" + text + "'";
        },
        bounds);
}

}  // namespace vintrel
