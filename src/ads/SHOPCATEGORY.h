#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"

/// The shop's tabs.
enum class SHOPCATEGORY : int {
    BANK = 0,
    HAT = 1,
    HAIR = 2,
    GUN = 3,
    COUNT = 4,
};

template <>
struct engine::EnumNames<SHOPCATEGORY> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<SHOPCATEGORY, std::string_view>> Get() {
        using C = SHOPCATEGORY;
        static constexpr std::pair<C, std::string_view> names[] = {
            {C::BANK, "BANK"}, {C::HAT, "HAT"}, {C::HAIR, "HAIR"}, {C::GUN, "GUN"}, {C::COUNT, "COUNT"}};
        return names;
    }
};
