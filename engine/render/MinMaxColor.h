#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"

namespace engine {

/// A colour drawn at random between two colours (one random blend factor for all channels).
/// Asset form: a colour ("#RRGGBB[AA]" or [r, g, b, a]), or {"min": colour, "max": colour}.
struct MinMaxColor {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};

    MinMaxColor() = default;
    MinMaxColor(const glm::vec4& color) : min(color), max(color) {}
    MinMaxColor(const glm::vec4& lo, const glm::vec4& hi) : min(lo), max(hi) {}

    glm::vec4 Lerp(float t) const { return min + (max - min) * t; }
};

template <>
struct FieldCodec<MinMaxColor> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, MinMaxColor& out, FieldReadContext& ctx);
    static void Copy(const MinMaxColor& src, MinMaxColor& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
