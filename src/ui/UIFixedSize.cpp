#include "src/ui/UIFixedSize.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(UIFixedSize)

void UIFixedSize::OnCreate() {
    if (m_transform) m_vOrgScale = m_transform->GetLocalScale();
}

void UIFixedSize::OnEnable() { Fit(); }

void UIFixedSize::Fit() {
    if (!m_image || !m_transform) return;
    const engine::SpritePtr& shown = m_image->GetActiveSprite();
    if (shown == m_overrideSprite) return;
    m_overrideSprite = shown;
    if (!shown) return;
    const glm::vec2 size = shown->GetSize();
    const float w = size.x;
    const float h = size.y;
    // An empty sprite has no proportions; the box keeps its scale.
    if (w <= 0.0f || h <= 0.0f) return;
    m_transform->SetLocalScale({m_vOrgScale.x * (w > h ? 1.0f : w / h), m_vOrgScale.y * (w > h ? h / w : 1.0f), m_vOrgScale.z});
}
