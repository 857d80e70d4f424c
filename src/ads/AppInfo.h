#pragma once

#include <string_view>

namespace Info {

/// The application's own identity.
class AppInfo {
public:
    static constexpr std::string_view APP_NAME = "Vintrel (Dorvane)";
    static constexpr std::string_view APP_NAME_NO_SPACE = "Vintrel";
    static constexpr std::string_view PRODUCT_NAME = "Vintrel";
    static constexpr int VERSION = 100;
    static constexpr std::string_view APP_BUNDLE_ID = "com.dorvane.vintrel";
    static constexpr std::string_view APP_NAME_DEV = "vintrel";
    static constexpr std::string_view INVITE_MESSAGE = "Drive the pile, let go at the right depth!";
    static constexpr std::string_view INVITE_ACTION = "Download it for FREE";
};

}  // namespace Info
