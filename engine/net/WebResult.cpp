#include "engine/net/WebResult.h"

#include <array>

namespace engine::net {

std::string_view WebResultName(WebResult result) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(WebResult::Count)> NAMES{
        "in_progress", "success",   "http_error",         "connection_error", "truncated",
        "timed_out",   "too_large", "too_many_redirects", "refused",          "cancelled"};
    const auto index = static_cast<std::size_t>(result);
    return index < NAMES.size() ? NAMES[index] : "unknown";
}

}  // namespace engine::net
