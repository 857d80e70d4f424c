#include "engine/physics2d/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/physics2d/BodyLink2D.h"
#include "engine/physics2d/internal/Box2D.h"

namespace engine {

namespace {

// Box2D merges points closer than half a slop and needs a positive area; stay clear of both.
constexpr float MIN_POINT_DISTANCE = b2_linearSlop;
constexpr float MIN_AREA = b2_linearSlop * b2_linearSlop;

float SignedArea(const std::vector<b2Vec2>& points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) twice += b2Cross(points[i], points[(i + 1) % points.size()]);
    return 0.5f * twice;
}

}  // namespace

ShapeBuilder2D::ShapeBuilder2D(const Transform& collider, const Transform& body_frame)
    : m_colliderToWorld(collider.GetLocalToWorld()) {
    const glm::vec3 origin = body_frame.GetPosition();
    const float angle = BodyLink2D::AngleOf(body_frame.GetRotation());
    const glm::vec3 scale = collider.GetLossyScale();
    m_origin = glm::vec2(origin);
    m_cos = std::cos(angle);
    m_sin = std::sin(angle);
    m_radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
}

glm::vec2 ShapeBuilder2D::ToBody(glm::vec2 local_point) const {
    const glm::vec2 d = glm::vec2(m_colliderToWorld * glm::vec4(local_point, 0.0f, 1.0f)) - m_origin;
    return {m_cos * d.x + m_sin * d.y, -m_sin * d.x + m_cos * d.y};
}

Result<std::unique_ptr<Shape2D>> ShapeBuilder2D::Polygon(std::span<const glm::vec2> local_points) const {
    if (local_points.size() < 3 || local_points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return Fail(fmt::format("a polygon needs 3 to {} points, got {}", b2_maxPolygonVertices, local_points.size()));
    }
    std::vector<b2Vec2> points;
    for (const glm::vec2 p : local_points) points.push_back(box2d::ToB2(ToBody(p)));
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (b2Distance(points[i], points[j]) < MIN_POINT_DISTANCE)
                return Fail(fmt::format("points {} and {} are closer than {} once scaled", i, j, MIN_POINT_DISTANCE));
    if (std::abs(SignedArea(points)) < MIN_AREA) return Fail("the shape has no area once scaled");
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    return std::make_unique<Shape2D>(Shape2D{polygon});
}

Result<std::unique_ptr<Shape2D>> ShapeBuilder2D::Circle(glm::vec2 local_center, float local_radius) const {
    const float radius = local_radius * m_radiusScale;
    if (!(radius >= MIN_POINT_DISTANCE)) return Fail(fmt::format("radius {} is too small once scaled", radius));
    b2CircleShape circle;
    circle.m_p = box2d::ToB2(ToBody(local_center));
    circle.m_radius = radius;
    return std::make_unique<Shape2D>(Shape2D{circle});
}

}  // namespace engine
