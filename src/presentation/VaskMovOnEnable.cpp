#include "src/presentation/VaskMovOnEnable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

void VaskMovOnEnable::OnEnable() {
    // Only the first time: later moves of the object are not taken as its rest position.
    if (m_firstTime) {
        m_orgPos = GetTransform().GetLocalPosition();
        m_firstTime = false;
    }
    m_timer = -m_delayTimer;
    GetTransform().SetLocalPosition(m_orgPos + m_offsetOut);
    m_factor = 0.0f;
    m_desiredFactor = 1.0f;
}

void VaskMovOnEnable::OnUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (m_timer >= 0.0f) m_factor = Vask::Math::SmoothDamp(m_factor, m_desiredFactor, m_factorVel, m_speedFactor, dt);
    GetTransform().SetLocalPosition(m_orgPos + m_offsetOut * (1.0f - m_factor));
    m_timer += dt * m_speedFactor * 2.5f;
    if (m_desiredFactor <= 0.001f && m_factor <= 0.01f) GetObject().SetActive(false);
}

VINTREL_COMPONENT(VaskMovOnEnable)
