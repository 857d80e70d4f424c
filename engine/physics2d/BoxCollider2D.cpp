#include "engine/physics2d/BoxCollider2D.h"

#include <array>

#include <fmt/format.h>
#include "engine/physics2d/internal/Box2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics2d/ShapeBuilder2D.h"

namespace engine {

BoxCollider2D::BoxCollider2D(glm::vec2 size, glm::vec2 offset) : m_size(size) { m_offset = offset; }

Result<std::unique_ptr<Shape2D>> BoxCollider2D::BuildShape(const ShapeBuilder2D& builder) const {
    if (!(m_size.x > 0 && m_size.y > 0)) return Fail(fmt::format("size ({}, {}) must be positive", m_size.x, m_size.y));
    const glm::vec2 half = m_size * 0.5f;
    const std::array<glm::vec2, 4> corners = {m_offset + glm::vec2(-half.x, -half.y), m_offset + glm::vec2(half.x, -half.y),
                                              m_offset + glm::vec2(half.x, half.y), m_offset + glm::vec2(-half.x, half.y)};
    return builder.Polygon(corners);
}

}  // namespace engine

VINTREL_COMPONENT(engine::BoxCollider2D)
