#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// The remote configuration the analytics stand-in serves: a JSON object of key → string or
/// number in the data folder, e.g. {"ad_on": 1, "first_ad": "30"}. Numbers are served as the
/// text JSON writes for them ("30", "9.5").
class RemoteConfigFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    RemoteConfigFile() = delete;

    /// The file's values, or none when there is no file. The error names the file and what was
    /// wrong: a half-read file is never served.
    static Result<std::optional<Values>> Load(const std::filesystem::path& file);
    /// The values of a file's text; `name` opens every message.
    static Result<Values> Parse(std::string_view text, const std::string& name);
};

}  // namespace engine
