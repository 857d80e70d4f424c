#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"

namespace engine {

/// A value drawn uniformly between min and max; a constant when they are equal.
/// Asset form: a number, or {"min": 1, "max": 2}.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    constexpr MinMaxFloat() = default;
    // Implicit so a constant reads naturally: m_startSpeed = 3.0f.
    constexpr MinMaxFloat(float value) : min(value), max(value) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}

    bool IsConstant() const { return min == max; }
    /// The value at t in [0, 1] between min and max.
    float Lerp(float t) const { return min + (max - min) * t; }
};

template <>
struct FieldCodec<MinMaxFloat> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, MinMaxFloat& out, FieldReadContext& ctx);
    static void Copy(const MinMaxFloat& src, MinMaxFloat& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
