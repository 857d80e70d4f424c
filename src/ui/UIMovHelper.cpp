#include "src/ui/UIMovHelper.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "src/motion/Math.h"

VINTREL_COMPONENT(UIMovHelper)

void UIMovHelper::OnCreate() {
    if (m_bSetUp) return;
    m_vOrgPosition = m_vOrgHidePosition = GetTransform().GetLocalPosition();
    if (const engine::SceneObject* marker = GetObject().FindChild("markerOut"))
        m_vOrgHidePosition = m_vOrgPosition + marker->GetTransform().GetLocalPosition();
    m_bSetUp = true;
}

glm::vec3 UIMovHelper::HiddenPosition() const { return m_vOrgHidePosition * m_dir; }

void UIMovHelper::OnUpdate(float deltaTime) {
    m_fTransitionFactor =
        Vask::Math::SmoothDamp(m_fTransitionFactor, m_bHide ? 0.0f : 1.0f, m_fVelocity, m_fSmoothDampTime, deltaTime);
    const float b = 1.0f - m_fTransitionFactor;
    GetTransform().SetLocalPosition(m_vOrgPosition + (HiddenPosition() - m_vOrgPosition) * b);
}

void UIMovHelper::ResetMe() {
    GetTransform().SetLocalPosition(HiddenPosition());
    m_fTransitionFactor = 0.0f;
}
