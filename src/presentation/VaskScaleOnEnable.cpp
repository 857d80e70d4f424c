#include "src/presentation/VaskScaleOnEnable.h"

#include "src/presentation/ScaleOnEnable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

void VaskScaleOnEnable::OnCreate() { m_orgScale = GetTransform().GetLocalScale(); }

void VaskScaleOnEnable::OnEnable() {
    m_timer = m_delayTimer >= 0.0f ? -m_delayTimer : 0.0f;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void VaskScaleOnEnable::OnUpdate() {
    const float s = Vask::Math::ScaleHandler2(true, m_timer, m_scaleAmp);
    GetTransform().SetLocalScale(m_orgScale * s * m_factor);
    m_timer += GetWorld().GetTime().DeltaTime();
}

VINTREL_COMPONENT(VaskScaleOnEnable)
// The game's name for the same pop-in, so assets may use either.
VINTREL_COMPONENT(Tamprig::ScaleOnEnable)
