#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

/// The one way data files become JSON: whatever the text holds (bad syntax, a number no
/// double can hold, nesting deeper than MAX_DEPTH, bytes after the value, a NUL byte), the answer is
/// a value or a message, never an exception.
class JsonText {
public:
    /// Objects and arrays may nest this deep; the loaders walk trees recursively.
    static constexpr int MAX_DEPTH = 256;

    /// The value in `text`, or the error "<name>: <why>".
    static Result<nlohmann::json> Parse(std::string_view text, std::string_view name);
};

}  // namespace engine
