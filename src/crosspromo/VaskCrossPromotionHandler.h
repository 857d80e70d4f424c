#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/app/Singleton.h"
#include "src/crosspromo/AppInfo.h"
#include "src/crosspromo/AppURLInfo.h"
#include "src/crosspromo/VaskDownloadText.h"
#include "src/crosspromo/VaskDownloadVideo.h"

namespace engine {
class Log;
}

namespace Vask {

/// The catalogue of the maker's other apps and their cached promotional videos.
///
/// - Created through Instance (a scene singleton); creating it fetches nothing.
/// Download
///   starts the catalogue, then the videos one app at a time; apps appear in
///   m_apps as their videos become ready.
/// - Names from the catalogue are untrusted: an appName that could not name a
/// plain file in
///   the cache folder is left out with one log line, and every name or id
///   placed into a URL is percent-encoded.
class VaskCrossPromotionHandler : public Singleton<VaskCrossPromotionHandler> {
public:
    static constexpr std::string_view CATALOGUE_FILE = "applist_android_video.txt";
    static constexpr std::string_view VIDEO_FILE = "{0}.mp4";
    static constexpr std::string_view QUERY = "?attredirects=0&d=1";
    static constexpr std::string_view APP_LINE = "APP";
    /// The game's own catalogue entry, never promoted.
    static constexpr std::string_view GAME_APP_NAME = "vintrel";
    static constexpr std::string_view VIDEO_FILE_NAME = "crosspromotion_{0}_{1}";
    static constexpr std::string_view STORE_ADDRESS = "https://play.google.com";
    static constexpr std::string_view STORE_PATH = "/store/apps/details?id={0}";
    static constexpr int REMAINING_COUNTER = 5;

    /// The catalogue's URL, set from the folder setting when Download starts.
    std::string URL;
    /// The video URL template, {0} being the app's catalogue name.
    std::string URL_ROOT;
    engine::Ref<VaskDownloadText> m_textDownloader;
    engine::Ref<VaskDownloadVideo> m_imageDownloader;
    std::vector<AppURLInfo> m_tempList;
    std::vector<std::unique_ptr<AppInfo>> m_apps;
    bool m_finished = false;
    int m_remainingCounter = REMAINING_COUNTER;

    bool IsAvailable() const { return m_finished && !m_apps.empty(); }
    int GetAppCount() const { return static_cast<int>(m_apps.size()); }
    /// The app at `appCounter` modulo the count; null when there is none.
    AppInfo* GetApp(int appCounter) const;
    /// False until the catalogue is read; otherwise true only when every app is
    /// installed, testing (and marking) apps in order up to the first one that is
    /// not.
    bool IsAllAppInstalled();

    static bool IsAppInstalled(std::string_view bundleID);
    /// The store page of the app, its id percent-encoded.
    static std::string GetStoreLink(std::string_view bundleID);
    /// Opens the store page through the device's URL opener; false when it was
    /// refused.
    static bool OpenStoreLink(std::string_view bundleID);

    /// Starts fetching unless it already started or no catalogue folder is set
    /// (then the log says so once a run); true when fetching started.
    bool Download();

    /// The catalogue entries of `text` in file order: the root's "APP" lines with
    /// a string, a string and an integer; entries with an unusable appName are
    /// left out with one log line each. Text that does not parse gives none.
    static std::vector<AppURLInfo> ReadCatalogue(std::string_view text, const engine::Log& log);
    /// "crosspromotion_<appName>_<version>".
    static std::string VideoFileName(const AppURLInfo& app);

protected:
    void OnCreate() override;

private:
    engine::Routine StartDownload();
    void StartDownloadVideos();
    engine::Routine DownloadVideos();

    bool m_started = false;
};

}  // namespace Vask
