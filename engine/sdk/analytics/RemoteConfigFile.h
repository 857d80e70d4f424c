#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The remote configuration the analytics stand-in serves: a JSON object of key → string or
/// number in the data folder, e.g. {"ad_on": 1, "first_ad": "30"}. Numbers are served as the
/// text JSON writes for them ("30", "9.5").
class RemoteConfigFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    struct Result {
        bool found = false;  // the file exists
        Values values;       // empty on error: a half-read file is never served
        std::string error;   // names the file and what was wrong
    };

    RemoteConfigFile() = delete;

    static Result Load(const std::filesystem::path& file);
    /// The values of a file's text; `name` opens every message.
    static Result Parse(std::string_view text, const std::string& name);
};

}  // namespace engine
