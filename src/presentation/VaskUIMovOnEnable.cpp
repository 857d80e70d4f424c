#include "src/presentation/VaskUIMovOnEnable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

void VaskUIMovOnEnable::Activate(glm::vec2 offset) {
    engine::SceneObject& object = GetObject();
    if (object.IsActiveSelf()) object.SetActive(false);
    // The enable step runs with the previous offset; the new one shows from the next frame.
    object.SetActive(true);
    m_offset = offset;
}

void VaskUIMovOnEnable::OnCreate() { TakeRect(); }

void VaskUIMovOnEnable::OnEnable() {
    TakeRect();
    SetAnchored(m_orgPos + m_offset + m_offsetOut);
    m_factor = 0.0f;
    m_desiredFactor = 1.0f;
    m_timer = -m_delayTimer;
}

void VaskUIMovOnEnable::OnUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (m_timer >= 0.0f) m_factor = Vask::Math::SmoothDamp(m_factor, m_desiredFactor, m_factorVel, m_speedFactor, dt);
    SetAnchored(m_orgPos + m_offset + m_offsetOut * (1.0f - m_factor));
    m_timer += dt * m_speedFactor * 2.5f;
    if (m_desiredFactor <= 0.001f && m_factor <= 0.01f) GetObject().SetActive(false);
}

void VaskUIMovOnEnable::TakeRect() {
    if (!m_rectTM) m_rectTM.Reset(GetComponent<engine::RectTransform>());
    if (m_firstTime && m_rectTM) {
        m_orgPos = m_rectTM->GetAnchoredPosition();
        m_firstTime = false;
    }
}

void VaskUIMovOnEnable::SetAnchored(glm::vec2 position) {
    if (m_rectTM) m_rectTM->SetAnchoredPosition(position);
}

VINTREL_COMPONENT(VaskUIMovOnEnable)
