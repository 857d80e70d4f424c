#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"

/// Which stored point a movement effect member starts from or goes to.
enum class loc : std::int32_t { Invalid = -1, FromPos = 0, ToPos = 1 };

/// The enumerations of a movement effect member, shared with its trigger records
/// (EffectHelper::TRIGGER and so on).
struct EffectTypes {
    /// When a trigger fires: at a time, when its member ends, or at a movement position.
    enum class TRIGGER : std::int32_t { Time = 0, End = 1, Move = 2 };
    /// How a member starts: at a time of the sequence, or when another member triggers it.
    enum class START : std::int32_t { Time = 0, Trigger = 1 };
    /// How a member ends: after a time, when another member tells it to, or when its movement arrives.
    enum class END : std::int32_t { Time = 0, Trigger = 1, Move = 2 };
};

template <>
struct engine::EnumNames<EffectTypes::TRIGGER> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<EffectTypes::TRIGGER, std::string_view>> Get() {
        using T = EffectTypes::TRIGGER;
        static constexpr std::pair<T, std::string_view> names[] = {{T::Time, "Time"}, {T::End, "End"}, {T::Move, "Move"}};
        return names;
    }
};

template <>
struct engine::EnumNames<EffectTypes::START> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<EffectTypes::START, std::string_view>> Get() {
        using S = EffectTypes::START;
        static constexpr std::pair<S, std::string_view> names[] = {{S::Time, "Time"}, {S::Trigger, "Trigger"}};
        return names;
    }
};

template <>
struct engine::EnumNames<EffectTypes::END> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<EffectTypes::END, std::string_view>> Get() {
        using E = EffectTypes::END;
        static constexpr std::pair<E, std::string_view> names[] = {{E::Time, "Time"}, {E::Trigger, "Trigger"}, {E::Move, "Move"}};
        return names;
    }
};

template <>
struct engine::EnumNames<loc> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<loc, std::string_view>> Get() {
        static constexpr std::pair<loc, std::string_view> names[] = {
            {loc::Invalid, "Invalid"}, {loc::FromPos, "FromPos"}, {loc::ToPos, "ToPos"}};
        return names;
    }
};
