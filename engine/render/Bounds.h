#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 GetCenter() const { return (min + max) * 0.5f; }
    glm::vec3 GetSize() const { return max - min; }
    bool Contains(const glm::vec3& point) const {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
    }
    /// The box around the four corners of a rectangle (x, y, width, height) of the z = 0
    /// plane of `local_to_world`.
    static Bounds OfRect(const glm::mat4& local_to_world, const glm::vec4& rect) {
        Bounds b;
        for (int i = 0; i < 4; ++i) {
            const glm::vec4 local(rect.x + ((i & 1) ? rect.z : 0.0f), rect.y + ((i & 2) ? rect.w : 0.0f), 0.0f, 1.0f);
            const glm::vec3 p(local_to_world * local);
            b.min = i == 0 ? p : glm::min(b.min, p);
            b.max = i == 0 ? p : glm::max(b.max, p);
        }
        return b;
    }
};

}  // namespace engine
