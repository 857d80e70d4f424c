#include "src/app/RegionCheck.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/net/JsonAnswer.h"
#include "engine/net/Web.h"

namespace Vask {

namespace {

constexpr std::size_t MAX_HOST_LENGTH = 261;  // a 253-character name, ':' and a port

struct RegionCheckState {
    bool skipped = false;
};

/// Letters, digits, '.', '-', ':' and IPv6 brackets: nothing that could add a path, a
/// user name or a second URL.
bool IsHostName(const std::string& host) {
    return !host.empty() && host.size() <= MAX_HOST_LENGTH && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

/// The host named by the setting; otherwise nothing, with why in `why` and `broken` set when
/// the setting itself is at fault (rather than left empty on purpose).
std::optional<std::string> ReadHost(engine::World& world, std::string& why, bool& broken) {
    const std::string file = std::string(RegionCheck::SETTINGS_PATH) + ".json";
    if (!engine::Resources::Of(world).Exists(RegionCheck::SETTINGS_PATH)) {
        why = "no " + file + ", so no service host";
        return std::nullopt;
    }
    broken = true;
    const auto loaded = engine::Resources::Of(world).LoadJson(RegionCheck::SETTINGS_PATH);
    if (!loaded.Ok()) {
        why = file + " could not be read: " + loaded.Error();
        return std::nullopt;
    }
    const nlohmann::json& settings = loaded.Value();
    const auto host = settings.is_object() ? settings.find("host") : settings.end();
    if (!settings.is_object() || (host != settings.end() && !host->is_string())) {
        why = file + ": \"host\" must be a string (a host name, optionally with :port)";
        return std::nullopt;
    }
    const std::string name = host == settings.end() ? std::string() : host->get<std::string>();
    if (name.empty()) {
        broken = false;
        why = "\"host\" in " + file + " is empty";
        return std::nullopt;
    }
    if (!IsHostName(name)) {
        why = file + ": \"host\" is not a host name: \"" + name + "\"";
        return std::nullopt;
    }
    return name;
}

}  // namespace

std::optional<std::string> RegionCheck::LookupUrl(engine::World& world) {
    RegionCheckState& state = world.GetState<RegionCheckState>();
    // Assets don't change during a run: once skipped, say nothing more.
    if (state.skipped) return std::nullopt;
    std::string why;
    bool broken = false;
    const std::optional<std::string> host = ReadHost(world, why, broken);
    if (host) return "http://" + *host + std::string(PATH_AND_QUERY);
    state.skipped = true;
    const std::string line = "[RegionCheck] skipped: " + why;
    if (broken) world.GetLog().Report(line);
    else world.GetLog().Info(line);
    return std::nullopt;
}

std::optional<std::string> RegionCheck::ReadCountry(const engine::net::WebRequest& request, const engine::Log& log) {
    const std::string again = "; the next check asks again";
    if (!request.Succeeded()) {
        log.Warning("[RegionCheck] no answer: " + request.Error() + again);
        return std::nullopt;
    }
    const engine::net::JsonAnswer answer = engine::net::JsonAnswer::Parse(request.Text(), MAX_ANSWER_BYTES);
    if (!answer.IsObject()) {
        log.Warning("[RegionCheck] " + answer.Error() + again);
        return std::nullopt;
    }
    const nlohmann::json* member = answer.Find(COUNTRY_KEY);
    if (!member) {
        log.Warning("[RegionCheck] the answer has no \"countryCode\"" + again);
        return std::nullopt;
    }
    const std::optional<std::string> country = answer.GetString(COUNTRY_KEY);
    if (!country || country->empty()) {
        log.Warning(std::string("[RegionCheck] \"countryCode\" is not a country code (") +
                    (country ? "an empty string" : member->type_name()) + ")" + again);
        return std::nullopt;
    }
    return country;
}

engine::Routine RegionCheck::Run(engine::World& world, bool& checked) {
    const std::optional<std::string> url = LookupUrl(world);
    if (!url) {
        checked = false;
        co_return;
    }
    const auto request = engine::net::Web::Of(world).Get(
        {.url = *url, .timeout = TIMEOUT, .connectTimeout = CONNECT_TIMEOUT, .maxBytes = MAX_ANSWER_BYTES});
    co_await request;
    const std::optional<std::string> country = ReadCountry(*request, world.GetLog());
    if (!country) {
        checked = false;
        co_return;
    }
    checked = true;
    const bool quit = IsQuitCountry(*country);
    world.TraceEvent("region_check", {{"country", *country}, {"quit", quit}});
    if (quit) world.Quit();
}

}  // namespace Vask
