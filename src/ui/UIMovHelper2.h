#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// A sliding element that steps itself every frame: UIMovHelper without the per-axis
/// multiplier, so it hides exactly to its "markerOut" offset.
class UIMovHelper2 : public engine::Component {
public:
    bool m_bHide = false;
    /// 1 at the shown position, 0 at the hidden one.
    float m_fTransitionFactor = 0.0f;
    float m_fVelocity = 0.0f;
    float m_fSmoothDampTime = 0.25f;
    /// Carried for the assets; the slide has no speed limit.
    float m_fMaxSpeed = 1000.0f;
    glm::vec3 m_vOrgPosition{0.0f};
    glm::vec3 m_vOrgHidePosition{0.0f};
    bool m_bSetUp = false;
    VINTREL_FIELDS(UIMovHelper2, m_bHide, m_fTransitionFactor, m_fVelocity, m_fSmoothDampTime, m_fMaxSpeed, m_vOrgPosition,
                   m_vOrgHidePosition, m_bSetUp)

    /// Jumps to the hidden position; the next frames slide it in from there.
    void Reset();
    void Show(bool bShow) { m_bHide = !bShow; }
    bool IsShowing() const { return !m_bHide; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
