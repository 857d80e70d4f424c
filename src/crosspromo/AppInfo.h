#pragma once

#include <string>

namespace Vask {

/// A promotable app whose video is on the device.
class AppInfo {
public:
    std::string m_name;
    std::string m_bundleID;
    /// Full path of the cached video file.
    std::string m_videoPath;
    /// Once found installed, stays so for the run.
    bool m_installed = false;

    const std::string& GetBundleID() const { return m_bundleID; }
    std::string GetStoreLink() const;
    bool IsAppInstalled();
};

}  // namespace Vask
