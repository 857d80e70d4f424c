#include "src/ui/UIListAutoResize.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(UIListAutoResize)

void UIListAutoResize::OnCreate() { m_rect.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform())); }

void UIListAutoResize::OnUpdate() {
    if (!m_rect || !m_holderList) return;
    const float width = std::max(m_fXMinSize, m_holderList->GetSize().x - m_fItemSize + m_fExtra);
    m_rect->SetSizeWithCurrentAnchors(0, width);
}
