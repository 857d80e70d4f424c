#pragma once

#include <span>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/render/ParticleRandom.h"

namespace engine {

enum class ParticleShapeType { Point, Circle, Cone, Box };

/// Where particles are born and which way they start, in the system's local frame (the
/// transform turns it). Shapes lie in the xy plane of the 2D game; the default direction is +y.
/// - Point: at the origin, along +y.
/// - Circle: anywhere in a disc of m_radius, outward from the centre.
/// - Cone: along a base of width 2 m_radius across +y, spreading up to m_angle degrees from
///   +y towards the base's ends (a point base spreads at random within the angle).
/// - Box: anywhere in a box of m_boxSize centred on the origin, along +y.
struct ParticleShape {
    ParticleShapeType m_type = ParticleShapeType::Point;
    float m_radius = 1.0f;
    float m_angle = 25.0f;
    glm::vec3 m_boxSize{1.0f, 1.0f, 0.0f};
    VINTREL_FIELDS(ParticleShape, m_type, m_radius, m_angle, m_boxSize)

    struct Sample {
        glm::vec3 position;
        glm::vec3 direction;  // unit length
    };
    Sample Draw(ParticleRandom& random) const;
};

template <>
struct EnumNames<ParticleShapeType> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<ParticleShapeType, std::string_view>> Get() {
        static constexpr std::pair<ParticleShapeType, std::string_view> names[] = {{ParticleShapeType::Point, "Point"},
                                                                                   {ParticleShapeType::Circle, "Circle"},
                                                                                   {ParticleShapeType::Cone, "Cone"},
                                                                                   {ParticleShapeType::Box, "Box"}};
        return names;
    }
};

}  // namespace engine
