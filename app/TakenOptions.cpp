#include "app/TakenOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vintrel {

std::vector<TakenOptions::Option> TakenOptions::Take(std::vector<std::string>& args, std::vector<std::string_view> valued,
                                                     std::vector<std::string_view> flags) {
    const auto is = [](const std::vector<std::string_view>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<Option> taken;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (equals == std::string::npos && is(flags, name)) {
            taken.push_back({name, std::nullopt});
        } else if (is(valued, name)) {
            std::optional<std::string> value;
            if (equals != std::string::npos) value = arg.substr(equals + 1);
            else if (i + 1 < args.size()) value = args[++i];
            taken.push_back({name, std::move(value)});
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    return taken;
}

std::optional<double> TakenOptions::ParseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > MAX_SECONDS)
        return std::nullopt;
    return value;
}

}  // namespace vintrel
