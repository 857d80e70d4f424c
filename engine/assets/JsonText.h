#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// The one way data files become JSON: whatever the text holds (bad syntax, a number no
/// double can hold, nesting deeper than MAX_DEPTH, bytes after the value, a NUL byte), the answer is
/// nothing and a message, never an exception.
class JsonText {
public:
    /// Objects and arrays may nest this deep; the loaders walk trees recursively.
    static constexpr int MAX_DEPTH = 256;

    /// The value in `text`, or nothing with `error` set to "<name>: <why>".
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view name, std::string& error);
};

}  // namespace engine
