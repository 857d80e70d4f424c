#include "engine/render/SpriteMask.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayers.h"

namespace engine {

SortingKey SpriteMask::GetBackKey(const SortingLayers& layers) const {
    if (!m_isCustomRangeActive) return SortingKey::BeforeAll();
    return {layers.IndexOf(m_backSortingLayerName), m_backSortingOrder};
}

SortingKey SpriteMask::GetFrontKey(const SortingLayers& layers) const {
    if (!m_isCustomRangeActive) return SortingKey::AfterAll();
    return {layers.IndexOf(m_frontSortingLayerName), m_frontSortingOrder};
}

bool SpriteMask::IsInRange(std::string_view layer_name, int order) const {
    const SortingLayers& layers = SortingLayers::Of(GetWorld());
    return IsInRange(layers, {layers.IndexOf(layer_name), order});
}

glm::vec4 SpriteMask::GetLocalRect() const {
    if (!m_sprite) return glm::vec4(0.0f);
    const glm::vec2 size = m_sprite->GetSize();
    const glm::vec2 corner = -m_sprite->GetPivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

Bounds SpriteMask::GetBounds() const { return Bounds::OfRect(GetTransform().GetLocalToWorld(), GetLocalRect()); }

}  // namespace engine

VINTREL_COMPONENT(engine::SpriteMask)
