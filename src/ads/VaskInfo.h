#pragma once

#include <string_view>

/// The maker's identity and store addresses, shared by all of its apps.
class VaskInfo {
public:
    static constexpr std::string_view SCHEME_PREFIX = "dorvane{0}://";
    static constexpr std::string_view DORVANE_NAME = "Dorvane";
    static constexpr std::string_view APP_BUNDLE_ID_PREFIX = "com.dorvane.{0}";
    static constexpr std::string_view APP_LINK_PREFIX = "https://play.google.com/store/apps/details?id={0}";
    static constexpr std::string_view DORVANE_LINK = "https://play.google.com/store/apps/developer?id=Dorvane";
    static constexpr std::string_view FACEBOOK_URL = "https://www.facebook.com/dorvane";
};
