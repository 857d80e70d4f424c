#include "src/presentation/ScaleOnEnable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

namespace Tamprig {

void ScaleOnEnable::OnCreate() { m_orgScale = GetTransform().GetLocalScale(); }

void ScaleOnEnable::OnEnable() {
    m_timer = m_delayTimer >= 0.0f ? -m_delayTimer : 0.0f;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void ScaleOnEnable::OnUpdate() {
    const float s = Math::ScaleHandler2(true, m_timer, m_scaleAmp);
    GetTransform().SetLocalScale(m_orgScale * s * m_factor);
    m_timer += GetWorld().GetTime().DeltaTime();
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::ScaleOnEnable)
