#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include "engine/physics2d/internal/Box2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics2d/ShapeBuilder2D.h"

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

PolygonCollider2D::PolygonCollider2D(std::vector<glm::vec2> points) : m_points(std::move(points)) {}

std::string PolygonCollider2D::CheckConvex(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3 || n > static_cast<std::size_t>(MAX_POINTS))
        return fmt::format("a polygon needs 3 to {} points, got {}", MAX_POINTS, n);
    float twice_area = 0;
    float extent = 0;
    for (std::size_t i = 0; i < n; ++i) {
        twice_area += Cross(points[i], points[(i + 1) % n]);
        extent = std::max({extent, std::abs(points[i].x - points[0].x), std::abs(points[i].y - points[0].y)});
    }
    if (std::abs(twice_area) <= 1e-6f * extent * extent) return "the polygon has no area";
    // Convex: every corner turns the same way, and the turns add up to one full turn
    // (a star turns the same way at every corner but goes round twice).
    float sign = 0;
    float turned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 in = points[(i + 1) % n] - points[i];
        const glm::vec2 out = points[(i + 2) % n] - points[(i + 1) % n];
        if (glm::dot(in, in) == 0 || glm::dot(out, out) == 0) return fmt::format("point {} repeats", (i + 1) % n);
        const float cross = Cross(in, out);
        const float turn = std::atan2(cross, glm::dot(in, out));
        // Nearly straight corners are allowed either way (Box2D drops them).
        if (std::abs(turn) > 1e-4f) {
            if (sign != 0 && (turn > 0) != (sign > 0)) return fmt::format("the polygon is not convex at point {}", (i + 1) % n);
            sign = turn > 0 ? 1.0f : -1.0f;
        }
        turned += turn;
    }
    if (std::abs(std::abs(turned) - glm::two_pi<float>()) > 1e-3f) return "the polygon crosses itself";
    return {};
}

Result<std::unique_ptr<Shape2D>> PolygonCollider2D::BuildShape(const ShapeBuilder2D& builder) const {
    std::vector<glm::vec2> points;
    points.reserve(m_points.size());
    for (const glm::vec2 p : m_points) points.push_back(p + m_offset);
    if (std::string error = CheckConvex(points); !error.empty()) return Fail(std::move(error));
    return builder.Polygon(points);
}

}  // namespace engine

VINTREL_COMPONENT(engine::PolygonCollider2D)
