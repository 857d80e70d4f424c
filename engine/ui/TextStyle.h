#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/render/TextRun.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

template <>
struct EnumNames<TextAlignment> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<TextAlignment, std::string_view>> Get();
};
template <>
struct EnumNames<FontStyle> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<FontStyle, std::string_view>> Get();
};

}  // namespace engine
