#include "engine/net/Web.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "engine/net/NullWeb.h"
#include "engine/net/WebTransfer.h"

namespace engine::net {

namespace {

constexpr double MIN_TIMEOUT = 0.05;
constexpr double MAX_TIMEOUT = 600;
constexpr std::size_t MAX_BYTES_LIMIT = 256 * 1024 * 1024;
constexpr int MAX_REDIRECTS_LIMIT = 20;
constexpr std::size_t MAX_URL_LENGTH = 8192;

struct WebSlot {
    std::unique_ptr<Web> web;
};

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

Web::~Web() = default;

Web& Web::Of(World& world) {
    WebSlot& slot = world.GetState<WebSlot>();
    if (!slot.web) slot.web = std::make_unique<NullWeb>();
    return *slot.web;
}

Web& Web::Install(World& world, std::unique_ptr<Web> web) {
    WebSlot& slot = world.GetState<WebSlot>();
    slot.web = std::move(web);
    return *slot.web;
}

WebRequest::Settings Web::Clamped(WebRequest::Settings settings) {
    settings.timeout = std::clamp(settings.timeout, MIN_TIMEOUT, MAX_TIMEOUT);
    settings.connectTimeout = std::clamp(settings.connectTimeout, MIN_TIMEOUT, settings.timeout);
    settings.maxBytes = std::clamp<std::size_t>(settings.maxBytes, 1, MAX_BYTES_LIMIT);
    settings.maxRedirects = std::clamp(settings.maxRedirects, 0, MAX_REDIRECTS_LIMIT);
    return settings;
}

std::string Web::CheckUrl(const std::string& url) {
    if (url.empty()) return "empty URL";
    if (url.size() > MAX_URL_LENGTH) return "URL longer than " + std::to_string(MAX_URL_LENGTH) + " characters";
    const bool has_bad_char = std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f;
    });
    if (has_bad_char) return "URL with a space or control character: " + url;
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return "URL is neither http nor https: " + url;
    return {};
}

std::shared_ptr<WebRequest> Web::Get(WebRequest::Settings settings) {
    auto transfer = std::make_shared<WebTransfer>(Clamped(std::move(settings)));
    auto request = std::make_shared<WebRequest>(transfer);
    if (std::string why = CheckUrl(transfer->GetSettings().url); !why.empty()) {
        transfer->Finish(WebResult::Refused, 0, {}, "request refused: " + why);
        return request;
    }
    ++m_requestCount;
    Start(std::move(transfer));
    return request;
}

}  // namespace engine::net
