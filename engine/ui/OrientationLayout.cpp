#include "engine/ui/OrientationLayout.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OrientationLayout::Apply() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    const Screen& screen = GetWorld().GetScreen();
    const bool landscape = screen.Width() > screen.Height();
    if (m_landscape == landscape) return;
    if (!m_portrait) {
        m_portrait = Placement{rect->GetAnchorMin(), rect->GetAnchorMax(), rect->GetAnchoredPosition(), rect->GetLocalScale().x};
    }
    const float landscape_scale = m_landscapeScale > 0 ? m_landscapeScale : 1.0f;
    const Placement p =
        landscape ? Placement{m_landscapeAnchor, m_landscapeAnchor, m_landscapePosition, landscape_scale} : *m_portrait;
    rect->SetAnchorMin(p.anchorMin);
    rect->SetAnchorMax(p.anchorMax);
    rect->SetAnchoredPosition(p.position);
    rect->SetLocalScale({p.scale, p.scale, rect->GetLocalScale().z});
    m_landscape = landscape;
}

}  // namespace engine

VINTREL_COMPONENT(engine::OrientationLayout)
