#pragma once

#include <string_view>

namespace Info {

/// The attribution SDK's developer key. Not read.
class AttributionInfo {
public:
    static constexpr std::string_view DEV_KEY = "";
};

}  // namespace Info
