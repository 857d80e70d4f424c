#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// Specialise to give an enumeration's values names (assets read them, traces and logs write
/// them): static std::span<const std::pair<E, std::string_view>> Get().
template <class E>
struct EnumNames {
    static constexpr bool DEFINED = false;
};

/// The name EnumNames<E> gives `value`, or none when the table has no entry for it.
template <class E>
requires EnumNames<E>::DEFINED std::optional<std::string_view> FindEnumName(E value) {
    for (const auto& [entry, name] : EnumNames<E>::Get())
        if (entry == value) return name;
    return std::nullopt;
}

/// The name EnumNames<E> gives `value`, or its number when the table has none.
template <class E>
requires EnumNames<E>::DEFINED std::string EnumName(E value) {
    if (const auto name = FindEnumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace engine
