#include "src/crosspromo/AppInfo.h"

#include "src/crosspromo/VaskCrossPromotionHandler.h"

namespace Vask {

std::string AppInfo::GetStoreLink() const { return VaskCrossPromotionHandler::GetStoreLink(m_bundleID); }

bool AppInfo::IsAppInstalled() {
    if (!m_installed) m_installed = VaskCrossPromotionHandler::IsAppInstalled(m_bundleID);
    return m_installed;
}

}  // namespace Vask
