#pragma once

#include <glm/glm.hpp>

namespace engine {

/// One live particle of a ParticleSystem. Position and velocity are in world space for a
/// world-simulated system and in the system's local space for a local one.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// Start colour times the colour over lifetime, as drawn.
    glm::vec4 color{1.0f};
    /// Edge length in world units (local units for local simulation), as drawn.
    float size = 1.0f;
    /// Degrees about z.
    float rotation = 0.0f;
    /// Seconds since birth; the particle dies once age reaches lifetime.
    float age = 0.0f;
    float lifetime = 1.0f;
    // What the over-lifetime modules multiply.
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
};

}  // namespace engine
