#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"

/// How a shop item is paid for.
enum class Currency : int {
    DOLLAR = 0,  // real money
    COIN = 1,    // in-game coins
};

template <>
struct engine::EnumNames<Currency> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<Currency, std::string_view>> Get() {
        static constexpr std::pair<Currency, std::string_view> names[] = {{Currency::DOLLAR, "DOLLAR"}, {Currency::COIN, "COIN"}};
        return names;
    }
};
