#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// A sliding element of a page: moves between its shown position and a hidden one (offset by
/// its direct child "markerOut"). Its page steps it once per frame; the engine does not.
class UIMovHelper : public engine::Component {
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
    /// Per-axis multiplier of the hidden position: 0 on an axis hides to the parent's origin.
    glm::vec3 m_dir{1.0f, 1.0f, 1.0f};
    bool m_bSetUp = false;
    VINTREL_FIELDS(UIMovHelper, m_bHide, m_fTransitionFactor, m_fVelocity, m_fSmoothDampTime, m_fMaxSpeed, m_vOrgPosition,
                   m_vOrgHidePosition, m_dir, m_bSetUp)

    /// One slide step over `deltaTime` (the page passes its frame's scaled delta time).
    void OnUpdate(float deltaTime);
    /// Jumps to the hidden position; the next steps slide it in from there.
    void ResetMe();
    void Show(bool bShow) { m_bHide = !bShow; }
    bool IsShowing() const { return !m_bHide; }
    const glm::vec3& Dir() const { return m_dir; }
    void SetDir(const glm::vec3& dir) { m_dir = dir; }

    /// m_vOrgHidePosition scaled per axis by m_dir.
    glm::vec3 HiddenPosition() const;

protected:
    void OnCreate() override;
};
