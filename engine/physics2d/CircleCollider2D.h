#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A disc of m_radius around m_offset of the object's local space; the radius grows with
/// the larger of the object's scale along x and y.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, glm::vec2 offset = glm::vec2(0.0f));

    /// Units, before scale; > 0.
    float m_radius = 0.5f;
    VINTREL_FIELDS_EXTEND(CircleCollider2D, Collider2D, m_radius)

protected:
    Result<std::unique_ptr<Shape2D>> BuildShape(const ShapeBuilder2D& builder) const override;
};

}  // namespace engine
