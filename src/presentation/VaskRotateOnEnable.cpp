#include "src/presentation/VaskRotateOnEnable.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

namespace {

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

}  // namespace

void VaskRotateOnEnable::OnEnable() {
    m_timer = -m_delayTimer;
    GetTransform().SetLocalRotation(AboutX(90.0f));
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void VaskRotateOnEnable::OnUpdate() {
    const float angle = m_timer < 0.0f ? 90.0f : (1.0f - std::min(m_timer, 1.0f)) * 90.0f;
    GetTransform().SetLocalRotation(AboutX(angle));
    if (m_timer >= 0.01f) GetTransform().SetLocalScale(glm::vec3(1.0f));
    m_timer += GetWorld().GetTime().DeltaTime() * m_speedFactor * 2.5f;
}

VINTREL_COMPONENT(VaskRotateOnEnable)
