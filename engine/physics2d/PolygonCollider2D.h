#pragma once

#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A convex polygon through m_points (object's local space, shifted by m_offset), given in
/// order around it, either way round. A concave, self-crossing or degenerate polygon, or one
/// with more than 8 points, is logged with the object's path and left out.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr int MAX_POINTS = 8;

    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<glm::vec2> points);

    /// Units, before scale; 3 to MAX_POINTS.
    std::vector<glm::vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    VINTREL_FIELDS_EXTEND(PolygonCollider2D, Collider2D, m_points)

    /// Why `points` is no convex polygon of 3 to MAX_POINTS points, or empty when it is one.
    static std::string CheckConvex(const std::vector<glm::vec2>& points);

protected:
    Result<std::unique_ptr<Shape2D>> BuildShape(const ShapeBuilder2D& builder) const override;
};

}  // namespace engine
