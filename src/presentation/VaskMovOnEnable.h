#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// The toolkit's slide-in: each time the object is enabled it slides from m_offsetOut away to
/// where it first stood, after m_delayTimer seconds (its timer runs 2.5 × m_speedFactor fast).
/// SetOut slides it back and then deactivates it.
class VaskMovOnEnable : public engine::Component {
public:
    float m_delayTimer = 0.0f;
    float m_timer = 0.0f;
    float m_speedFactor = 1.0f;
    bool m_firstTime = true;
    glm::vec3 m_orgPos{0.0f};
    glm::vec3 m_offsetOut{0.0f};
    float m_factor = 0.0f;
    float m_factorVel = 0.0f;
    float m_desiredFactor = 0.0f;
    VINTREL_FIELDS(VaskMovOnEnable, m_delayTimer, m_speedFactor, m_offsetOut)

    void SetOut() { m_desiredFactor = 0.0f; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
};
