#include "src/crosspromo/VaskDownloadVideo.h"

#include <system_error>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/device/DataPath.h"
#include "engine/device/Files.h"
#include "engine/net/Web.h"
#include "src/crosspromo/CatalogueName.h"

namespace Vask {

namespace {

constexpr std::string_view LOG_PREFIX = "[CrossPromotion] ";

}  // namespace

std::filesystem::path VaskDownloadVideo::CachePath(const std::filesystem::path& folder, std::string_view fileName) {
    std::string text = folder.string();
    for (std::size_t at = text.find(REMOVED_FROM_FOLDER); at != std::string::npos; at = text.find(REMOVED_FROM_FOLDER, at))
        text.erase(at, REMOVED_FROM_FOLDER.size());
    return std::filesystem::path(text) / (std::string(fileName) + std::string(VIDEO_EXTENSION));
}

void VaskDownloadVideo::DownLoad(std::string sURL, std::string fileName, bool cache) {
    (void)cache;
    GetWorld().GetLog().Info(sURL);
    StopAllRoutines();
    m_result = WAITTING;
    m_nDownloadCounter = 0;
    StartRoutine(Transfer(std::move(sURL), std::move(fileName)));
}

bool VaskDownloadVideo::Save(const std::filesystem::path& path, const std::string& url, std::span<const std::uint8_t> body) {
    engine::Log& log = GetWorld().GetLog();
    log.Info("SAVING DOWNLOAD  " + url + " to " + path.string());
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!engine::Files::WriteAllBytes(path, body).Ok()) {
        log.Warning(std::string(LOG_PREFIX) + "could not write " + path.string());
        return false;
    }
    log.Info("SAVING DONE  " + url + " to " + path.string());
    return true;
}

engine::Routine VaskDownloadVideo::Transfer(std::string url, std::string fileName) {
    engine::World& world = GetWorld();
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(world);
    const std::string refusal = CatalogueName::Refusal(fileName);
    if (!folder || !refusal.empty()) {
        world.GetLog().Warning(std::string(LOG_PREFIX) + "video " + CatalogueName::Shown(fileName) +
                               " not fetched: " + (folder ? refusal : "there is no data folder to keep it in"));
        m_result = FAILED;
        co_return;
    }
    for (;;) {
        const std::filesystem::path path = CachePath(*folder, fileName);
        if (engine::Files::Exists(path)) {
            m_videoClipPath = path.string();
            m_result = SUCCESS;
            co_return;
        }
        const auto request = engine::net::Web::Of(world).Get({.url = url, .timeout = TIMEOUT, .maxBytes = m_maxBytes});
        co_await request;
        if (request->Succeeded() && Save(path, url, request->Bytes())) {
            m_videoClipPath = path.string();
            m_result = SUCCESS;
            co_return;
        }
        if (!request->Succeeded()) world.GetLog().Info(std::string(LOG_PREFIX) + request->Error());
        if (m_nDownloadCounter >= MAX_RETRIES) {
            m_result = FAILED;
            co_return;
        }
        ++m_nDownloadCounter;
    }
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::VaskDownloadVideo)
