#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"

/// Answer codes of the toolkit's message box; a button whose code is INVALID is not shown.
enum class MB {
    INVALID = -1,
    YES = 0,
    NO = 1,
    OK = 2,
    CANCEL = 3,
    QUIT = 4,
    CONTINUE = 5,
    RETRY = 6,
    LATER = 7,
    RATE = 8,
    WATCH = 9,
    COUNT = 10,
};

template <>
struct engine::EnumNames<MB> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<MB, std::string_view>> Get();
};
