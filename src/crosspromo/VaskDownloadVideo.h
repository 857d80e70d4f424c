#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/crosspromo/RESULT.h"

namespace Vask {

/// Fetches one video into the data folder, or finds it there, with a fixed
/// retry budget.
///
/// - A cached file is trusted as it is; it only ever appears whole, because the
/// body is
///   written to a temporary file that is renamed into place once the whole
///   answer arrived. A cut, failed or oversized transfer leaves no file.
/// - DownLoad starts the transfer as a routine of this component; the caller
/// waits while
///   IsWaiting() holds, then reads m_result and m_videoClipPath.
class VaskDownloadVideo : public engine::Component {
public:
    static constexpr int MAX_RETRIES = 4;
    /// Promotional clips are a few MiB.
    static constexpr std::size_t MAX_VIDEO_BYTES = 32 * 1024 * 1024;
    /// Seconds.
    static constexpr double TIMEOUT = 120;
    static constexpr std::string_view VIDEO_EXTENSION = ".mp4";
    /// Taken out of the data folder's path for the cache folder.
    static constexpr std::string_view REMOVED_FROM_FOLDER = "Vintrel";

    RESULT m_result = WAITTING;
    int m_nDownloadCounter = 0;
    std::string m_videoClipPath;
    /// Largest body accepted, bytes.
    std::size_t m_maxBytes = MAX_VIDEO_BYTES;

    bool IsWaiting() const { return m_result == WAITTING; }
    bool IsSuccess() const { return m_result == SUCCESS; }
    bool IsFailed() const { return m_result == FAILED; }

    /// Resets the state and starts the transfer. `cache` has no effect: the cache
    /// is always used.
    void DownLoad(std::string sURL, std::string fileName, bool cache);

    /// The cache file of `fileName` for data folder `folder`: "Vintrel" taken out
    /// of the folder's path, then `fileName` + ".mp4" joined to it.
    static std::filesystem::path CachePath(const std::filesystem::path& folder, std::string_view fileName);

private:
    engine::Routine Transfer(std::string url, std::string fileName);
    /// Writes the body whole or not at all; false (logged) when it could not be
    /// written.
    bool Save(const std::filesystem::path& path, const std::string& url, std::span<const std::uint8_t> body);
};

}  // namespace Vask
