#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Flip-in: each time the object is enabled it appears turned 90° about x and turns flat,
/// in 0.4 s at speed factor 1, after m_delayTimer seconds.
class VaskRotateOnEnable : public engine::Component {
public:
    float m_delayTimer = 0.0f;
    float m_timer = 0.0f;
    float m_speedFactor = 1.0f;
    VINTREL_FIELDS(VaskRotateOnEnable, m_delayTimer, m_speedFactor)

protected:
    void OnEnable() override;
    void OnUpdate() override;
};
