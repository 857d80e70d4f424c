#include "src/game/CameraFixedPosHelper.h"

#include "engine/assets/ComponentRegistry.h"

namespace Tamprig {

void CameraFixedPosHelper::OnLateUpdate() {
    const engine::Transform* drill = m_drill.Get();
    if (!drill) return;
    engine::Transform& t = GetTransform();
    const glm::vec3 p = t.GetPosition();
    t.SetPosition({p.x, p.y, drill->GetPosition().z + m_offset});
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::CameraFixedPosHelper)
