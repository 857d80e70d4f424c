#include "src/presentation/TamprigPushAnimation.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

namespace Tamprig {

void TamprigPushAnimation::ShowAnim() { m_time = 0.0f; }

void TamprigPushAnimation::OnEnable() { m_time = 0.0f; }

void TamprigPushAnimation::OnDisable() { GetTransform().SetLocalPosition(glm::vec3(0.0f)); }

void TamprigPushAnimation::OnUpdate() {
    m_time -= GetWorld().GetTime().DeltaTime();
    GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f * std::sin(m_time * Math::PIf * 25.0f), 0.0f));
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::TamprigPushAnimation)
