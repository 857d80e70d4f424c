#include "src/ui/UIMovHelper2.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

VINTREL_COMPONENT(UIMovHelper2)

void UIMovHelper2::OnCreate() {
    if (m_bSetUp) return;
    m_vOrgPosition = m_vOrgHidePosition = GetTransform().GetLocalPosition();
    if (const engine::SceneObject* marker = GetObject().FindChild("markerOut"))
        m_vOrgHidePosition = m_vOrgPosition + marker->GetTransform().GetLocalPosition();
    m_bSetUp = true;
}

void UIMovHelper2::OnUpdate() {
    m_fTransitionFactor = Vask::Math::SmoothDamp(m_fTransitionFactor, m_bHide ? 0.0f : 1.0f, m_fVelocity, m_fSmoothDampTime,
                                                 GetWorld().GetTime().DeltaTime());
    const float b = 1.0f - m_fTransitionFactor;
    GetTransform().SetLocalPosition(m_vOrgPosition + (m_vOrgHidePosition - m_vOrgPosition) * b);
}

void UIMovHelper2::Reset() {
    GetTransform().SetLocalPosition(m_vOrgHidePosition);
    m_fTransitionFactor = 0.0f;
}
