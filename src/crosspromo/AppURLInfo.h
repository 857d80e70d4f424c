#pragma once

#include <string>

namespace Vask {

/// One entry of the downloaded catalogue of the maker's apps.
struct AppURLInfo {
    std::string appName;
    int version = 0;
    std::string bundleID;
};

}  // namespace Vask
