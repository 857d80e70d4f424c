#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

glm::vec4 SpriteRenderer::GetLocalRect() const {
    if (!m_sprite) return glm::vec4(0.0f);
    const glm::vec2 size = m_drawMode == SpriteDrawMode::Simple ? m_sprite->GetSize() : m_size;
    const glm::vec2 corner = -m_sprite->GetPivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

Bounds SpriteRenderer::GetBounds() const { return Bounds::OfRect(GetTransform().GetLocalToWorld(), GetLocalRect()); }

}  // namespace engine

VINTREL_COMPONENT(engine::SpriteRenderer)
