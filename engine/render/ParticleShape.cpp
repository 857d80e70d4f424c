#include "engine/render/ParticleShape.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

ParticleShape::Sample ParticleShape::Draw(ParticleRandom& random) const {
    constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
    switch (m_type) {
        case ParticleShapeType::Point: break;
        case ParticleShapeType::Circle: {
            // sqrt keeps the disc evenly filled rather than crowded at the centre.
            const float r = m_radius * std::sqrt(random.Value());
            const float a = random.Value() * glm::two_pi<float>();
            const glm::vec3 outward{std::cos(a), std::sin(a), 0.0f};
            return {outward * r, outward};
        }
        case ParticleShapeType::Cone: {
            const float across = random.Range(-1.0f, 1.0f);
            const float tilt = glm::radians(m_angle * across);
            return {glm::vec3(across * m_radius, 0.0f, 0.0f), glm::vec3(std::sin(tilt), std::cos(tilt), 0.0f)};
        }
        case ParticleShapeType::Box: {
            const glm::vec3 p{random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f};
            return {p * m_boxSize, UP};
        }
    }
    return {glm::vec3(0.0f), UP};
}

}  // namespace engine
