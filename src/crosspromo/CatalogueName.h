#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Vask {

/// Names from the downloaded catalogue that end up in file names of the cache
/// folder.
class CatalogueName {
public:
    /// Longest name accepted, bytes.
    static constexpr std::size_t MAX_LENGTH = 100;
    /// Longest part of a refused name repeated in a log line, bytes.
    static constexpr std::size_t MAX_SHOWN = 40;

    CatalogueName() = delete;

    /// Why `name` can't name a file in the cache folder, or empty when it can: it
    /// must be 1..MAX_LENGTH bytes, hold no '/', '\\', NUL or other control
    /// character, and be neither "." nor contain "..".
    static std::string Refusal(std::string_view name);
    /// `name` quoted for a log line: control bytes as \xNN, cut after MAX_SHOWN
    /// bytes.
    static std::string Shown(std::string_view name);
};

}  // namespace Vask
