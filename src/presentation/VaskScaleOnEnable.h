#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// The toolkit's pop-in, also the game's Tamprig::ScaleOnEnable: each time the object is enabled
/// it grows from 0 to its scale with a damped wobble, after m_delayTimer seconds.
class VaskScaleOnEnable : public engine::Component {
public:
    float m_scaleAmp = 0.4f;
    float m_delayTimer = 0.0f;
    float m_timer = 0.0f;
    glm::vec3 m_orgScale{1.0f};
    /// Extra multiplier for code; not read from assets.
    float m_factor = 1.0f;
    VINTREL_FIELDS(VaskScaleOnEnable, m_scaleAmp, m_delayTimer)

    float GetTimer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }
    bool IsFnished() const { return m_timer >= 1.0f; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};
