#pragma once

#include <string_view>

/// Product identifiers of the purchase side.
class IAPData {
public:
    /// The no-ads pack.
    static constexpr std::string_view PACK_NO_ADS = "NO_ADS";
};
