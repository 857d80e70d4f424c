#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {
class Log;
class World;
namespace net {
class WebRequest;
}
}  // namespace engine

namespace Vask {

/// The region check shared by VaskHelloCN and the game HUD's copy: one GET to a geolocation
/// service; an answer whose "countryCode" is "CN" or "cn" quits the application.
///
/// - The service's host comes from the asset "Settings/RegionCheck" (`"host": "name[:port]"`).
///   Empty or missing, the check is skipped without a request, and the log says so once a run.
/// - `checked` ends true only when an answer with a country code arrived; a failed request,
///   an error status or an answer without a usable code leaves it false (one log line) so the
///   next call asks again.
/// - Every answer with a code is traced as `region_check` (`country`, `quit`).
class RegionCheck {
public:
    static constexpr std::string_view SETTINGS_PATH = "Settings/RegionCheck";
    static constexpr std::string_view PATH_AND_QUERY = "/json/?fields=8194";
    static constexpr std::string_view COUNTRY_KEY = "countryCode";
    /// The answer is a few dozen bytes; anything near this is not the service's.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;
    /// Seconds.
    static constexpr double TIMEOUT = 10;
    static constexpr double CONNECT_TIMEOUT = 5;

    /// The check's routine; `world` and `checked` must outlive it (the owner's field, or a
    /// flag kept in the world).
    static engine::Routine Run(engine::World& world, bool& checked);

    /// The service's URL, or nothing when no usable host is set (logged once a run).
    static std::optional<std::string> LookupUrl(engine::World& world);
    /// The country code of a finished request, or nothing (with one log line) when the
    /// request failed or its answer carries no non-empty string "countryCode".
    static std::optional<std::string> ReadCountry(const engine::net::WebRequest& request, const engine::Log& log);
    /// Exact, case-sensitive: "CN" and "cn" only.
    static bool IsQuitCountry(std::string_view country) { return country == "CN" || country == "cn"; }
};

}  // namespace Vask
