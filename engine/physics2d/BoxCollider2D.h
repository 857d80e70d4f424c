#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A rectangle, m_size wide and high, centred on m_offset of the object's local space.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));

    /// Units, before scale; both > 0.
    glm::vec2 m_size{1.0f};
    VINTREL_FIELDS_EXTEND(BoxCollider2D, Collider2D, m_size)

protected:
    Result<std::unique_ptr<Shape2D>> BuildShape(const ShapeBuilder2D& builder) const override;
};

}  // namespace engine
