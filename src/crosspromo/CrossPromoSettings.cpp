#include "src/crosspromo/CrossPromoSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/net/UrlEncoding.h"
#include "engine/net/Web.h"

namespace Vask {

namespace {

constexpr std::size_t MAX_HOST_LENGTH = 261;  // a 253-character name, ':' and a port
constexpr std::string_view LOG_PREFIX = "[CrossPromotion] ";

struct CrossPromoSettingsState {
    std::optional<std::string> overrideUrl;
    bool skipped = false;
};

bool IsHostName(const std::string& host) {
    return !host.empty() && host.size() <= MAX_HOST_LENGTH && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

/// Each step of `folder` percent-encoded; empty steps dropped.
std::string EncodeFolder(const std::string& folder) {
    std::string out;
    std::size_t start = 0;
    while (start <= folder.size()) {
        const std::size_t end = std::min(folder.find('/', start), folder.size());
        if (end > start) out += '/' + engine::net::UrlEncoding::PercentEncode(folder.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::optional<std::string> StringMember(const nlohmann::json& settings, const char* key, std::string fallback) {
    const auto member = settings.find(key);
    if (member == settings.end()) return fallback;
    if (!member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

/// The folder URL of the asset; otherwise nothing, with why in `why` and
/// `broken` set when the setting itself is at fault rather than left empty.
std::optional<std::string> ReadAsset(engine::World& world, std::string& why, bool& broken) {
    const std::string file = std::string(CrossPromoSettings::SETTINGS_PATH) + ".json";
    if (!engine::Resources::Of(world).Exists(CrossPromoSettings::SETTINGS_PATH)) {
        why = "no " + file + ", so no catalogue host; nothing is fetched";
        return std::nullopt;
    }
    broken = true;
    const auto loaded = engine::Resources::Of(world).LoadJson(CrossPromoSettings::SETTINGS_PATH);
    if (!loaded.Ok()) {
        why = file + " could not be read: " + loaded.Error();
        return std::nullopt;
    }
    const nlohmann::json& settings = loaded.Value();
    if (!settings.is_object()) {
        why = file + " must hold an object with \"host\", \"folder\" and \"scheme\"";
        return std::nullopt;
    }
    const auto host = StringMember(settings, "host", "");
    const auto folder = StringMember(settings, "folder", "");
    const auto scheme = StringMember(settings, "scheme", "https");
    if (!host || !folder || !scheme) {
        why = file + ": \"host\", \"folder\" and \"scheme\" must be strings";
        return std::nullopt;
    }
    if (host->empty()) {
        broken = false;
        why = "\"host\" in " + file + " is empty; nothing is fetched";
        return std::nullopt;
    }
    if (!IsHostName(*host)) {
        why = file + ": \"host\" is not a host name: \"" + *host + "\"";
        return std::nullopt;
    }
    if (*scheme != "http" && *scheme != "https") {
        why = file + ": \"scheme\" must be \"http\" or \"https\", not \"" + *scheme + "\"";
        return std::nullopt;
    }
    return *scheme + "://" + *host + EncodeFolder(*folder);
}

}  // namespace

std::optional<std::string> CrossPromoSettings::FolderUrl(engine::World& world) {
    CrossPromoSettingsState& state = world.GetState<CrossPromoSettingsState>();
    if (state.overrideUrl) return state.overrideUrl;
    if (state.skipped) return std::nullopt;
    std::string why;
    bool broken = false;
    const std::optional<std::string> url = ReadAsset(world, why, broken);
    if (url) return url;
    state.skipped = true;
    const std::string line = std::string(LOG_PREFIX) + "not fetched: " + why;
    if (broken) world.GetLog().Report(line);
    else world.GetLog().Info(line);
    return std::nullopt;
}

std::optional<std::string> CrossPromoSettings::SetFolderUrl(engine::World& world, std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    const bool web_scheme = url.starts_with("http://") || url.starts_with("https://");
    const std::string unusable = engine::net::Web::CheckUrl(url);
    if (!web_scheme || !unusable.empty() || url.find_first_of("?#") != std::string::npos)
        return "--crosspromo-url needs the http or https URL of a folder (no "
               "query), not \"" +
               url + "\"" + (unusable.empty() ? "" : ": " + unusable);
    world.GetState<CrossPromoSettingsState>().overrideUrl = std::move(url);
    return std::nullopt;
}

}  // namespace Vask
