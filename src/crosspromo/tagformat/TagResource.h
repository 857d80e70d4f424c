#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vask {

/// The text resource at a resource path from the current world's resources, or nothing
/// (no world, or no such resource). The tag format's only tie to the engine.
std::optional<std::string> ReadTagResource(std::string_view path);

}  // namespace Vask
