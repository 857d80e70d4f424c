#pragma once

#include <glm/glm.hpp>

namespace engine {

/// A half-line from an origin along a unit direction.
class Ray {
public:
    Ray() = default;
    /// `direction` is normalised; a zero direction keeps the default +z.
    Ray(const glm::vec3& origin, const glm::vec3& direction) : m_origin(origin) {
        const float length = glm::length(direction);
        if (length > 0.0f) m_direction = direction / length;
    }

    const glm::vec3& GetOrigin() const { return m_origin; }
    const glm::vec3& GetDirection() const { return m_direction; }
    /// The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return m_origin + m_direction * distance; }

private:
    glm::vec3 m_origin{0.0f};
    glm::vec3 m_direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
