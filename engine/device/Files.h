#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// File helpers that never throw: reads and writes report failure as a Result naming the
// file and the system's reason; the queries answer false or nothing.
class Files {
public:
    Files() = delete;

    static bool Exists(const std::filesystem::path& path);
    static Result<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    static Result<std::string> ReadAllText(const std::filesystem::path& path);

    // Atomic: readers see either the old content or the new, never a part; the folder
    // must exist. An existing file's permissions are kept.
    static Result<void> WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static Result<void> WriteAllText(const std::filesystem::path& path, std::string_view text);

    // Removes a file (not a folder); false if nothing was removed.
    static bool Delete(const std::filesystem::path& path);

    // Files (not folders) directly in `folder` whose name matches the glob `pattern`
    // ('*', '?', '[...]'; a leading '.' must be matched explicitly), sorted by name.
    // A pattern with '/' is refused and gives no match.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view pattern);
};

}  // namespace engine
