#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

/// Per-graphic touch settings for RadiusRaycaster: how far around the graphic's rectangle a
/// touch still counts (in the graphic's own units), an optional inner border and a priority
/// that settles overlaps.
class RadiusTouchUI : public engine::Component {
public:
    enum class Priority { Low = 0, Normal = 1, High = 2 };

    /// Use the four radii below instead of the raycaster's global margins.
    bool m_overloadGlobalTouchRadius = true;
    float m_touchRadiusLeft = 35.0f;
    float m_touchRadiusTop = 35.0f;
    float m_touchRadiusRight = 35.0f;
    float m_touchRadiusBottom = 35.0f;
    /// Also move each edge out by its inner border offset (negative shrinks the rectangle).
    bool m_useInnerBorderOffset = false;
    float m_innerBorderOffsetLeft = 0.0f;
    float m_innerBorderOffsetTop = 0.0f;
    float m_innerBorderOffsetRight = 0.0f;
    float m_innerBorderOffsetBottom = 0.0f;
    Priority m_priority = Priority::Normal;
    VINTREL_FIELDS(RadiusTouchUI, m_overloadGlobalTouchRadius, m_touchRadiusLeft, m_touchRadiusTop, m_touchRadiusRight,
                   m_touchRadiusBottom, m_useInnerBorderOffset, m_innerBorderOffsetLeft, m_innerBorderOffsetTop,
                   m_innerBorderOffsetRight, m_innerBorderOffsetBottom, m_priority)

    /// The canvas on the nearest ancestor of `transform` (itself excluded), or nullptr.
    static engine::Canvas* FindCanvas(const engine::Transform& transform);
};

template <>
struct engine::EnumNames<RadiusTouchUI::Priority> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<RadiusTouchUI::Priority, std::string_view>> Get();
};
