#include "src/ui/UIResize.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(UIResize)

void UIResize::OnCreate() {
    m_rect.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    if (m_rect) m_vSize = m_rect->GetSize();
}

void UIResize::OnUpdate() {
    if (!m_canvas || !m_rect || !m_beginMarker || !m_endMarker) return;
    const float scale = m_canvas->GetScaleFactor();
    if (scale <= 0.0f) return;
    const int axis = m_bYAxis ? 1 : 0;
    m_vSize[axis] = std::fabs(m_beginMarker->GetPosition()[axis] - m_endMarker->GetPosition()[axis]) / scale;
    m_rect->SetSizeWithCurrentAnchors(0, m_vSize.x);
    m_rect->SetSizeWithCurrentAnchors(1, m_vSize.y);
}
