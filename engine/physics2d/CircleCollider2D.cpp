#include "engine/physics2d/CircleCollider2D.h"

#include "engine/physics2d/internal/Box2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics2d/ShapeBuilder2D.h"

namespace engine {

CircleCollider2D::CircleCollider2D(float radius, glm::vec2 offset) : m_radius(radius) { m_offset = offset; }

Result<std::unique_ptr<Shape2D>> CircleCollider2D::BuildShape(const ShapeBuilder2D& builder) const {
    return builder.Circle(m_offset, m_radius);
}

}  // namespace engine

VINTREL_COMPONENT(engine::CircleCollider2D)
