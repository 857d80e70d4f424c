#include "src/crosspromo/VaskCrossPromotionHandler.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/UrlEncoding.h"
#include "src/crosspromo/CatalogueName.h"
#include "src/crosspromo/CrossPromoSettings.h"
#include "src/crosspromo/tagformat/TagFile.h"

namespace Vask {

namespace {

constexpr std::string_view LOG_PREFIX = "[CrossPromotion] ";
constexpr int APP_NAME_ARG = 0;
constexpr int BUNDLE_ID_ARG = 1;
constexpr int VERSION_ARG = 2;
constexpr std::string_view APP_NAME_PLACEHOLDER = "{0}";

template <class T>
T& AddChildComponent(engine::World& world, engine::SceneObject& parent, const char* name) {
    return world.CreateObject(name, &parent).AddComponent<T>();
}

/// The entry of an "APP" line, or nothing when an argument is missing or does
/// not read.
std::optional<AppURLInfo> ReadEntry(const TagLine& line) {
    AppURLInfo app;
    if (!line.GetArgString(APP_NAME_ARG, app.appName) || !line.GetArgString(BUNDLE_ID_ARG, app.bundleID) ||
        !line.GetArgInt(VERSION_ARG, app.version))
        return std::nullopt;
    return app;
}

}  // namespace

void VaskCrossPromotionHandler::OnCreate() {
    engine::World& world = GetWorld();
    if (!m_textDownloader) m_textDownloader = &AddChildComponent<VaskDownloadText>(world, GetObject(), "TextDownloader");
    if (!m_imageDownloader) m_imageDownloader = &AddChildComponent<VaskDownloadVideo>(world, GetObject(), "ImageDownloader");
    m_finished = false;
}

AppInfo* VaskCrossPromotionHandler::GetApp(int appCounter) const {
    if (m_apps.empty()) return nullptr;
    const int count = GetAppCount();
    // A negative counter would otherwise index before the list.
    const int index = ((appCounter % count) + count) % count;
    return m_apps[static_cast<std::size_t>(index)].get();
}

bool VaskCrossPromotionHandler::IsAllAppInstalled() {
    if (!m_finished) return false;
    for (const auto& app : m_apps)
        if (!app->IsAppInstalled()) return false;
    return true;
}

bool VaskCrossPromotionHandler::IsAppInstalled(std::string_view bundleID) {
    engine::World* world = engine::World::Current();
    return world && engine::Device::Of(*world).IsAppInstalled(bundleID);
}

std::string VaskCrossPromotionHandler::GetStoreLink(std::string_view bundleID) {
    return std::string(STORE_ADDRESS) + fmt::format(fmt::runtime(STORE_PATH), engine::net::UrlEncoding::PercentEncode(bundleID));
}

bool VaskCrossPromotionHandler::OpenStoreLink(std::string_view bundleID) {
    engine::World* world = engine::World::Current();
    return world && engine::Device::Of(*world).OpenURL(GetStoreLink(bundleID));
}

std::string VaskCrossPromotionHandler::VideoFileName(const AppURLInfo& app) {
    return fmt::format(fmt::runtime(VIDEO_FILE_NAME), app.appName, app.version);
}

bool VaskCrossPromotionHandler::Download() {
    if (m_started) return false;
    const std::optional<std::string> folder = CrossPromoSettings::FolderUrl(GetWorld());
    if (!folder) return false;
    m_started = true;
    URL = *folder + "/" + std::string(CATALOGUE_FILE) + std::string(QUERY);
    URL_ROOT = *folder + "/" + std::string(VIDEO_FILE) + std::string(QUERY);
    StartRoutine(StartDownload());
    return true;
}

std::vector<AppURLInfo> VaskCrossPromotionHandler::ReadCatalogue(std::string_view text, const engine::Log& log) {
    std::vector<AppURLInfo> apps;
    TagFile file;
    if (file.LoadFromData(text)) {
        log.Warning(std::string(LOG_PREFIX) + "the catalogue does not parse; no apps");
        return apps;
    }
    for (const TagLine* line : file.m_root->m_lines) {
        if (line->m_name != APP_LINE) continue;
        std::optional<AppURLInfo> app = ReadEntry(*line);
        if (!app) continue;
        // The whole file name is checked: it is what lands in the cache folder.
        const std::string refusal = CatalogueName::Refusal(app->appName);
        const std::string file_refusal = refusal.empty() ? CatalogueName::Refusal(VideoFileName(*app)) : refusal;
        if (!file_refusal.empty()) {
            log.Warning(std::string(LOG_PREFIX) + "app " + CatalogueName::Shown(app->appName) + " left out: " + file_refusal);
            continue;
        }
        apps.push_back(std::move(*app));
    }
    return apps;
}

engine::Routine VaskCrossPromotionHandler::StartDownload() {
    const engine::Ref<VaskDownloadText> downloader = m_textDownloader;
    if (!downloader) co_return;
    downloader->DownLoad(URL);
    while (downloader && downloader->IsWaiting()) co_await engine::NextFrame{};
    if (!downloader || !downloader->IsSuccess()) {
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + "no catalogue from " + URL + "; no cross-promotion this run");
        co_return;
    }
    for (AppURLInfo& app : ReadCatalogue(downloader->m_text, GetWorld().GetLog())) m_tempList.push_back(std::move(app));
    m_finished = true;
    StartDownloadVideos();
}

void VaskCrossPromotionHandler::StartDownloadVideos() { StartRoutine(DownloadVideos()); }

engine::Routine VaskCrossPromotionHandler::DownloadVideos() {
    // By index: the list may grow while a video is fetched.
    for (std::size_t i = 0; i < m_tempList.size(); ++i) {
        const AppURLInfo app = m_tempList[i];
        if (app.appName == GAME_APP_NAME) continue;
        const engine::Ref<VaskDownloadVideo> downloader = m_imageDownloader;
        if (!downloader) co_return;
        std::string url = URL_ROOT;
        // The last "{0}" is the file's: a folder URL given on the command line may
        // hold braces.
        if (const std::size_t at = url.rfind(APP_NAME_PLACEHOLDER); at != std::string::npos)
            url.replace(at, APP_NAME_PLACEHOLDER.size(), engine::net::UrlEncoding::PercentEncode(app.appName));
        downloader->DownLoad(url, VideoFileName(app), true);
        while (downloader && downloader->IsWaiting()) co_await engine::NextFrame{};
        if (!downloader || !downloader->IsSuccess()) continue;
        auto info = std::make_unique<AppInfo>();
        info->m_name = app.appName;
        info->m_bundleID = app.bundleID;
        info->m_videoPath = downloader->m_videoClipPath;
        m_apps.push_back(std::move(info));
        GetWorld().GetLog().Info(app.appName + " loaded");
    }
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::VaskCrossPromotionHandler)
