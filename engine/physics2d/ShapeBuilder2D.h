#pragma once

#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Result.h"

namespace engine {

struct Shape2D;
class Transform;

/// Builds the shapes of one collider in the frame of the body they go on: a point of the
/// collider's local space goes through the collider's transform (lossy scale included) to
/// the world, then into the body's frame (its world position x, y and rotation about z).
class ShapeBuilder2D {
public:
    ShapeBuilder2D(const Transform& collider, const Transform& body_frame);

    glm::vec2 ToBody(glm::vec2 local_point) const;
    /// The larger of the collider's |lossy scale| along x and y, for radii.
    float GetRadiusScale() const { return m_radiusScale; }

    /// A convex polygon through local points given in order around it; fails, saying why,
    /// when there are too many or it is too small once scaled.
    Result<std::unique_ptr<Shape2D>> Polygon(std::span<const glm::vec2> local_points) const;
    Result<std::unique_ptr<Shape2D>> Circle(glm::vec2 local_center, float local_radius) const;

private:
    glm::mat4 m_colliderToWorld;
    glm::vec2 m_origin;
    float m_cos;
    float m_sin;
    float m_radiusScale;
};

}  // namespace engine
