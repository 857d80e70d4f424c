#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Pop-in that keeps running while game time is scaled or paused: it advances by the fixed
/// physics step each frame. A negative delay is a head start.
class VaskScaleOnEnableIgnoreTimeScale : public engine::Component {
public:
    float m_scaleAmp = 0.4f;
    float m_delayTimer = 0.0f;
    float m_timer = 0.0f;
    glm::vec3 m_orgScale{1.0f};
    VINTREL_FIELDS(VaskScaleOnEnableIgnoreTimeScale, m_scaleAmp, m_delayTimer)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
};
